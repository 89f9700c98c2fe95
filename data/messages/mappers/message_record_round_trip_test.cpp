// Both clients' message answers mapped to `Message`, written as the stored record and read back:
// nothing is lost but what the record does not keep (people not to notify; the waveform beyond
// 96 points and finer than 1/35).
#include "data/messages/mappers/message_answers_fixture.h"
#include "data/messages/mappers/message_mapper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "data/messages/mappers/message_mapper_v6.h"
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/preferences/document_store/waveform_codec.h"

#include <functional>

namespace ondrel {
namespace {

using testing::answer;
using testing::Json;
using testing::patched;

Json longWaveform()
{
    Json levels = Json::array();
    for (int i = 0; i < 500; ++i) {
        levels.push_back((i % 50) / 49.0);
    }
    return levels;
}

Json withLongWaveform(const char* base)
{
    Json json = answer(base);
    json["audio_models"][0]["waveform_percentages"] = longWaveform();
    return json;
}

struct RoundTripExpected
{
    QString messageId;
    qint64 messageTs;
    qint64 heardMs;
    qint64 durationMs;
    std::optional<QString> transcript;
    qsizetype timeCodes;
    QList<UserReaction> reactions;
    QStringList attachmentIds;
    qsizetype waveformPoints;
    MessageStatus status;
    std::optional<MessageType> type;
};

struct RoundTripCase
{
    const char* name;
    std::function<Result<Message>()> map;
    RoundTripExpected expected;
};

UserReaction reaction(const char* id, const char* user)
{
    return UserReaction{.reactionId = QString::fromUtf8(id), .userId = QString::fromUtf8(user)};
}

TEST(MessageRecordRoundTrip, AnswersSurviveTheStoredRecord)
{
    const RoundTripCase cases[] = {
        {"first client, start answer",
         [] {
             return MessageMapperV2::fromSwaggerMessage(testing::firstClient<api_client::MessageV2>(
                 withLongWaveform(testing::kFirstClientMessageV2)));
         },
         {.messageId = QStringLiteral("m-1001"),
          .messageTs = 1709633730123,
          .heardMs = 1520,
          .durationMs = 48210,
          .transcript = QStringLiteral("Morning all"),
          .timeCodes = 2,
          // Emoji groups win over the plain reactions, one entry per user.
          .reactions = {reaction("🎉", "u-9"), reaction("🎉", "u-10")},
          .attachmentIds = {QStringLiteral("a-1")},
          .waveformPoints = 96,
          .status = MessageStatus::inprogress,
          .type = std::nullopt}},
        {"first client, message read",
         [] {
             return Result<Message>(MessageMapperV6::fromV6Message(
                 testing::firstClient<api_client::MessageV6>(answer(testing::kMessageV6))));
         },
         {.messageId = QStringLiteral("m-2001"),
          .messageTs = 1709633730123,
          .heardMs = 700,
          .durationMs = 1400,
          .transcript = QStringLiteral("We agreed the plan"),
          .timeCodes = 2,
          .reactions = {reaction("heart", "u-8")},
          .attachmentIds = {QStringLiteral("a-2")},
          .waveformPoints = 8,
          .status = MessageStatus::active,
          .type = MessageType::channel}},
        {"first client, message read without time codes or reactions",
         [] {
             Json json = answer(testing::kMessageV6);
             json["content"].erase("time_codes");
             json.erase("reaction_summary");
             json.erase("users_caught_up");
             json.erase("attachments");
             return Result<Message>(
                 MessageMapperV6::fromV6Message(testing::firstClient<api_client::MessageV6>(json)));
         },
         {.messageId = QStringLiteral("m-2001"),
          .messageTs = 1709633730123,
          .heardMs = 700,
          .durationMs = 1400,
          .transcript = QStringLiteral("We agreed the plan"),
          .timeCodes = 0,
          .reactions = {},
          .attachmentIds = {},
          .waveformPoints = 8,
          .status = MessageStatus::active,
          .type = MessageType::channel}},
        {"second client, start answer",
         [] {
             return MessageMapper::fromSwaggerMessage(
                 testing::secondClient(withLongWaveform(testing::kSecondClientMessageV2)));
         },
         {.messageId = QStringLiteral("m-7f3a"),
          .messageTs = 1714557600000,
          .heardMs = 1234,
          .durationMs = 3200,
          .transcript = QStringLiteral("hello team"),
          .timeCodes = 0,
          .reactions = {reaction("thumbs_up", "u-2"), reaction("thumbs_up", "u-3")},
          .attachmentIds = {QStringLiteral("a-1"), QStringLiteral("a-3")},
          // This client keeps the waveform as sent; the stored record keeps 96 points.
          .waveformPoints = 500,
          .status = MessageStatus::inprogress,
          .type = MessageType::channel}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Message> mapped = c.map();
        ASSERT_TRUE(mapped.has_value()) << mapped.error().message.toStdString();
        const Message& m = *mapped;
        const RoundTripExpected& e = c.expected;
        EXPECT_EQ(m.messageId, e.messageId);
        EXPECT_EQ(m.messageTs, e.messageTs);
        EXPECT_EQ(m.serverHeardMs, e.heardMs);
        EXPECT_EQ(m.clientHeardMs, e.heardMs);
        EXPECT_EQ(m.durationMs, e.durationMs);
        EXPECT_EQ(m.transcript, e.transcript);
        EXPECT_EQ(m.timeCodes.size(), e.timeCodes);
        EXPECT_EQ(m.reactionSummary, e.reactions);
        QStringList attachmentIds;
        for (const Attachment& a : m.attachments.value_or(QList<Attachment>{})) {
            attachmentIds.append(a.guid);
        }
        EXPECT_EQ(attachmentIds, e.attachmentIds);
        ASSERT_TRUE(m.audio.has_value());
        EXPECT_EQ(m.audio->waveformPercentages.size(), e.waveformPoints);
        EXPECT_EQ(m.status, e.status);
        EXPECT_EQ(m.type, e.type);

        const Result<Json> record = SembastMessageMapper::toSembast(m);
        ASSERT_TRUE(record.has_value()) << record.error().message.toStdString();
        EXPECT_EQ(record->size(), 40u);
        const Result<Message> back = SembastMessageMapper::mapFromJson(*record);
        ASSERT_TRUE(back.has_value()) << back.error().message.toStdString();
        const Result<Json> again = SembastMessageMapper::toSembast(*back);
        ASSERT_TRUE(again.has_value());
        Json expected = *record;
        if (expected["caughtUpStatus"].is_null()) {
            expected["caughtUpStatus"] = "none"; // no catch-up marker reads back as none
        }
        EXPECT_EQ(*again, expected) << again->dump() << "\n" << expected.dump();

        // What the record does not keep.
        EXPECT_TRUE(back->usersNotAllowedReceiveNotifications.isEmpty());
        EXPECT_TRUE(back->hasUserState);
        const std::vector<double> stored = WaveformCodec::decode(WaveformCodec::encode(
            {m.audio->waveformPercentages.begin(), m.audio->waveformPercentages.end()}));
        EXPECT_EQ(back->audio->waveformPercentages, QList<double>(stored.begin(), stored.end()));
        EXPECT_LE(back->audio->waveformPercentages.size(), 96);
        // Everything else the record holds reads back as mapped.
        EXPECT_EQ(back->timeCodes, m.timeCodes);
        EXPECT_EQ(back->attachments, m.attachments);
        EXPECT_EQ(back->utmData, m.utmData);
        EXPECT_EQ(back->lastHeardAt, m.lastHeardAt);
        EXPECT_EQ(back->availableLanguages, m.availableLanguages);
    }
}

} // namespace
} // namespace ondrel

// The rules of both clients' message mappers on realistic answers, one table per rule.
#include "data/messages/mappers/message_answers_fixture.h"
#include "data/messages/mappers/message_mapper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "data/messages/mappers/message_mapper_v6.h"
#include "data/messages/mappers/unknown_server_status.h"

namespace ondrel {
namespace {

using testing::answer;
using testing::Json;
using testing::patched;

Result<Message> second(const Json& patch)
{
    return MessageMapper::fromSwaggerMessage(
        testing::secondClient(patched(testing::kSecondClientMessageV2, patch)));
}

Result<Message> firstV2(const Json& patch)
{
    return MessageMapperV2::fromSwaggerMessage(testing::firstClient<api_client::MessageV2>(
        patched(testing::kFirstClientMessageV2, patch)));
}

Message firstV6(const Json& json)
{
    return MessageMapperV6::fromV6Message(testing::firstClient<api_client::MessageV6>(json));
}

TEST(MessageMappers, WholeNumbersHeardStateAndTimes)
{
    const struct
    {
        Json patch;
        qint64 heard;
        qint64 messageTs;
    } cases[] = {
        {Json::object(), 1234, 1714557600000},
        {{{"heard_ms", nullptr}}, 0, 1714557600000},
        {{{"heard_ms", -0.5}}, 0, 1714557600000},
        // Instants round down: one and a half milliseconds before the epoch is -2.
        {{{"created_at", "1969-12-31T23:59:59.998500Z"}}, 1234, -2},
        {{{"created_at", "2024-05-01T12:00:00.000+02:00"}}, 1234, 1714557600000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.dump());
        const Result<Message> m = second(c.patch);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->serverHeardMs, c.heard);
        EXPECT_EQ(m->clientHeardMs, c.heard);
        EXPECT_EQ(m->messageTs, c.messageTs);
        EXPECT_EQ(m->lastUpdatedAt, m->clientUpdatedAt);
    }
    const Result<Message> v2 = firstV2({{"created_at", "1969-12-31T23:59:59.998500Z"}});
    ASSERT_TRUE(v2.has_value());
    EXPECT_EQ(v2->messageTs, -2);
    EXPECT_EQ(v2->serverHeardMs, 1520);
}

TEST(MessageMappers, AMessageWithoutWorkspaceIsRefused)
{
    for (const Json& patch :
         {Json{{"workspace_ids", Json::array()}}, Json{{"workspace_ids", nullptr}}}) {
        EXPECT_FALSE(second(patch).has_value()) << patch.dump();
        EXPECT_FALSE(firstV2(patch).has_value()) << patch.dump();
    }
    const auto list =
        MessageMapper::fromSwaggerMessageList(wire::List<second_api_client::MessageV2>{
            testing::secondClient(answer(testing::kSecondClientMessageV2)),
            testing::secondClient(
                patched(testing::kSecondClientMessageV2, {{"workspace_ids", Json::array()}}))});
    EXPECT_FALSE(list.has_value());
}

TEST(MessageMappers, TypeFromTheWireThenFromLabels)
{
    const struct
    {
        Json type;
        Json labels;
        std::optional<MessageType> expected;
    } cases[] = {
        {"welcome", {"voicememo"}, MessageType::welcome},
        {nullptr, {"x", "prerecorded", "voicememo"}, MessageType::voicememo},
        {"hologram", {"prerecorded"}, MessageType::prerecorded},
        {nullptr, {"x"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.dump() + c.labels.dump());
        const Json patch{{"type", c.type.is_null() ? Json("") : c.type}, {"label_ids", c.labels}};
        EXPECT_EQ(second(patch)->type, c.expected);
        EXPECT_EQ(firstV2({{"type", c.type}, {"label_ids", c.labels}})->type, c.expected);
        Json v6 = answer(testing::kMessageV6);
        v6["type"] = c.type.is_null() ? Json("nothing") : c.type;
        v6["label_ids"] = c.labels;
        EXPECT_EQ(firstV6(v6).type, c.expected);
    }
}

TEST(MessageMappers, StatusesAndTheUnknownStatus)
{
    const struct
    {
        const char* wire;
        MessageStatus expected;
    } cases[] = {
        {"initializing", MessageStatus::inprogress},
        {"inprogress", MessageStatus::inprogress},
        {"active", MessageStatus::active},
        {"account-deleted", MessageStatus::accountDeleted},
        {"failed", MessageStatus::failed},
        {"paused", MessageStatus::paused},
        // A status this build does not know is not final: never taken as delivered.
        {"archived", kUnknownServerStatus},
    };
    static_assert(kUnknownServerStatus != MessageStatus::active);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wire);
        EXPECT_EQ(second({{"status", c.wire}})->status, c.expected);
        EXPECT_EQ(firstV2({{"status", c.wire}})->status, c.expected);
        EXPECT_EQ(firstV6(patched(testing::kMessageV6, {{"status", c.wire}})).status, c.expected);
    }
    EXPECT_EQ(kUnknownServerStatus, MessageStatus::processing);

    // Status names from socket events: exact value names only.
    using S = second_api_client::MessageV2Status;
    const struct
    {
        const char* name;
        S status;
    } names[] = {{"failed", S::failed},
                 {"accountDeleted", S::accountDeleted},
                 {"account-deleted", S::swaggerGeneratedUnknown},
                 {"Active", S::swaggerGeneratedUnknown},
                 {"", S::swaggerGeneratedUnknown}};
    for (const auto& n : names) {
        EXPECT_EQ(MessageStatusExtensionsSwagger::fromName(QString::fromUtf8(n.name)), n.status)
            << n.name;
    }
    EXPECT_EQ(MessageStatusExtensionsSwagger::toMessageStatus(S::swaggerGeneratedUnknown),
              kUnknownServerStatus);
}

TEST(MessageMappers, SecondClientAttachmentsAndFields)
{
    const Result<Message> m = second({{"channel_ids", Json::array()}});
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(m->conversationId.has_value());
    EXPECT_EQ(m->workspaceGuid, QStringLiteral("w-1"));
    EXPECT_TRUE(m->taggedUserIds.isEmpty());
    EXPECT_EQ(m->name, QStringLiteral("Weekly update"));
    EXPECT_EQ(m->caughtUpStatus, CaughtUpStatus::none);
    EXPECT_EQ(m->audioDelivery, AudioDelivery::streaming);
    EXPECT_EQ(m->usersNotAllowedReceiveNotifications.size(), 1);
    // The unknown kind with an ordinary link is dropped; the unknown kind with an ask id stays.
    ASSERT_TRUE(m->attachments.has_value());
    ASSERT_EQ(m->attachments->size(), 2);
    const Attachment& link = m->attachments->at(0);
    EXPECT_EQ(link.type, AttachmentType::link);
    EXPECT_EQ(link.serverStatus, ServerAttachmentStatus::uploaded);
    EXPECT_EQ(link.status, AttachmentStatus::complete);
    EXPECT_FALSE(link.percentComplete.has_value());
    EXPECT_EQ(link.lengthInBytes, 99);
    EXPECT_EQ(link.latitude, 1.5);
    EXPECT_EQ(link.messageGuid, QStringLiteral("m-7f3a"));
    EXPECT_FALSE(link.channelGuid.has_value());
    EXPECT_EQ(m->attachments->at(1).type, AttachmentType::askId);

    const Result<Message> other =
        second({{"audio_delivery", "carrier"}, {"users_caught_up", "all"}});
    EXPECT_EQ(other->audioDelivery, AudioDelivery::streaming);
    EXPECT_EQ(other->caughtUpStatus, CaughtUpStatus::all);
    EXPECT_EQ(other->attachments->at(0).channelGuid, QStringLiteral("c-1"));
    EXPECT_EQ(second({{"audio_delivery", "recording"}})->audioDelivery, AudioDelivery::recording);
}

TEST(MessageMappers, ReactionsPreferEmojis)
{
    const Json plain = {{"user_id", "u-8"}, {"reaction_id", "thumbs_up"}};
    const struct
    {
        const char* name;
        Json summary;
        QList<UserReaction> expected;
    } cases[] = {
        {"emoji groups, one entry per user in order",
         {{"reaction_counts", Json::object()},
          {"top_user_reactions", {plain}},
          {"top_user_emojis",
           {{{"reaction", "A"}, {"count", 2}, {"user_ids", {"u1", "u2"}}},
            {{"reaction", "B"}, {"count", 9}, {"user_ids", {"u3"}}}}}},
         {{.reactionId = QStringLiteral("A"), .userId = QStringLiteral("u1")},
          {.reactionId = QStringLiteral("A"), .userId = QStringLiteral("u2")},
          {.reactionId = QStringLiteral("B"), .userId = QStringLiteral("u3")}}},
        {"no groups: the plain reactions",
         {{"reaction_counts", Json::object()}, {"top_user_reactions", {plain}}},
         {{.reactionId = QStringLiteral("thumbs_up"), .userId = QStringLiteral("u-8")}}},
        {"empty groups: none",
         {{"reaction_counts", Json::object()},
          {"top_user_reactions", {plain}},
          {"top_user_emojis", Json::array()}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstV2({{"reaction_summary", c.summary}})->reactionSummary, c.expected);
        EXPECT_EQ(firstV6(patched(testing::kMessageV6, {{"reaction_summary", c.summary}}))
                      .reactionSummary,
                  c.expected);
    }
    EXPECT_TRUE(firstV6(patched(testing::kMessageV6, {{"reaction_summary", nullptr}}))
                    .reactionSummary.isEmpty());
}

TEST(MessageMappers, FirstClientDetectsTextAndAudio)
{
    const Json url = {{"url", "https://m/a.ogg"}, {"transcript", "hi"}};
    const Json stream = {{"streaming_url", "https://m/a.m3u8"}, {"transcript", "hi"}};
    const Json textOnly = {{"transcript", "hi"}};
    const Json emptyText = {{"transcript", ""}};
    const struct
    {
        const char* kind;
        Json content;
        bool isText;
        bool hasAudio;
    } cases[] = {
        {"text", url, true, true},
        {"audio", textOnly, false, false},
        {"ai-prompt", textOnly, true, false},
        {"ai-prompt", url, false, true},
        {"ai-prompt", stream, false, true},
        {"attachment", emptyText, false, false},
        {"reminder?", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.content.dump());
        const Message m =
            firstV6(patched(testing::kMessageV6, {{"kind", c.kind}, {"content", c.content}}));
        EXPECT_EQ(m.isTextMessage, c.isText);
        EXPECT_EQ(m.audio.has_value(), c.hasAudio);
    }
}

TEST(MessageMappers, FirstClientMessageReadRules)
{
    const Message m = firstV6(answer(testing::kMessageV6));
    EXPECT_EQ(m.parentMessageId, QStringLiteral("m-2000"));
    EXPECT_EQ(m.forwardId, QStringLiteral("s-2"));
    EXPECT_EQ(m.clientId, QStringLiteral("idem-1"));
    EXPECT_EQ(m.channelSequence, 58);
    EXPECT_EQ(m.notify, false);
    EXPECT_TRUE(m.hasUserState);
    EXPECT_EQ(m.caughtUpStatus, CaughtUpStatus::all);
    ASSERT_TRUE(m.audio.has_value());
    EXPECT_EQ(m.audio->id, QStringLiteral("ct-1"));
    EXPECT_EQ(m.audio->format, QStringLiteral("ogg"));
    EXPECT_EQ(m.audio->durationMs, 1400);
    EXPECT_EQ(m.usersNotAllowedReceiveNotifications,
              (QList<UsersNotAllowedReceiveNotifications>{{.userId = QStringLiteral("u-3")}}));
    ASSERT_TRUE(m.attachments.has_value());
    EXPECT_EQ(m.attachments->at(0).serverStatus, ServerAttachmentStatus::uploading);
    EXPECT_EQ(m.attachments->at(0).status, AttachmentStatus::uploading);
    EXPECT_EQ(m.attachments->at(0).lengthInBytes, 20480);
    EXPECT_EQ(m.attachments->at(0).clientId, QStringLiteral("idem-a"));

    Json sparse = answer(testing::kMessageV6);
    sparse["thread_id"] = "m-2001";
    sparse["audio_delivery"] = "pigeon";
    sparse["users_caught_up"] = "most";
    sparse["attachments"] = {{{"id", "a-9"},
                              {"creator_id", "u"},
                              {"created_at", "2024-03-05T10:15:00Z"},
                              {"type", "hologram"},
                              {"url", "https://x.test/h"}}};
    for (const char* key : {"last_heard_update", "notify", "conversation_sequence", "label_ids"}) {
        sparse.erase(key);
    }
    sparse["content"] = {{"streaming_url", "https://m/x.m3u8"}, {"waveform_percentage", ""}};
    const Message s = firstV6(sparse);
    EXPECT_FALSE(s.parentMessageId.has_value());
    EXPECT_EQ(s.lastHeardAt, DateTime::utc(1970));
    EXPECT_EQ(s.notify, false);
    EXPECT_FALSE(s.hasUserState);
    EXPECT_EQ(s.channelSequence, 0);
    EXPECT_FALSE(s.caughtUpStatus.has_value());
    EXPECT_FALSE(s.attachments.has_value()); // nothing left: no list at all
    EXPECT_EQ(s.audioDelivery, AudioDelivery::streaming);
    EXPECT_FALSE(s.audio->format.has_value());
    EXPECT_TRUE(s.isOriginalLanguage);

    sparse["content"] = {{"url", "https://m/noextension"}};
    const Message r = firstV6(sparse);
    EXPECT_EQ(r.audioDelivery, AudioDelivery::recording);
    EXPECT_EQ(r.audio->format, QStringLiteral("https://m/noextension"));

    // An empty list from the first client's older answer stays an (empty) list.
    EXPECT_EQ(firstV2({{"attachments", Json::array()}})->attachments, QList<Attachment>{});
}

TEST(MessageMappers, WaveformsOfTheTwoClients)
{
    Json levels = Json::array();
    for (int i = 0; i < 500; ++i) {
        levels.push_back(i / 499.0);
    }
    Json first = answer(testing::kFirstClientMessageV2);
    first["audio_models"][0]["waveform_percentages"] = levels;
    const Result<Message> v2 =
        MessageMapperV2::fromSwaggerMessage(testing::firstClient<api_client::MessageV2>(first));
    ASSERT_EQ(v2->audio->waveformPercentages.size(), 96);
    EXPECT_EQ(v2->audio->waveformPercentages[1], levels[5].get<double>()); // floor(1 * 500 / 96)

    Json secondJson = answer(testing::kSecondClientMessageV2);
    secondJson["audio_models"][0]["waveform_percentages"] = levels;
    EXPECT_EQ(MessageMapper::fromSwaggerMessage(testing::secondClient(secondJson))
                  ->audio->waveformPercentages.size(),
              500);

    Json v6 = answer(testing::kMessageV6);
    v6["content"]["waveform_percentage"] = std::string(200, 'z');
    EXPECT_EQ(firstV6(v6).audio->waveformPercentages.size(), 96);
}

TEST(MessageMappers, ReadingInAnotherLanguage)
{
    Json spanish = answer(testing::kMessageV6);
    spanish["content"]["language"] = "es";
    spanish["content"].erase("is_original_language");
    const MessageLanguageTranscript reading = MessageMapperV6::languageTranscriptFromV6(
        testing::firstClient<api_client::MessageV6>(spanish));
    EXPECT_EQ(reading.language, QStringLiteral("es"));
    EXPECT_EQ(reading.transcript, QStringLiteral("We agreed the plan"));
    EXPECT_EQ(reading.rawTimeCodes.size(), 2);
    EXPECT_EQ(reading.rawTimeCodes[0].endMs, 620);
    EXPECT_FALSE(reading.isOriginalLanguage);
    ASSERT_TRUE(reading.audio.has_value());
    EXPECT_EQ(reading.audio->id, QStringLiteral("ct-1"));

    const MessageLanguageTranscript none =
        MessageMapperV6::languageTranscriptFromV6(testing::firstClient<api_client::MessageV6>(
            patched(testing::kMessageV6, {{"content", nullptr}})));
    EXPECT_EQ(none, MessageLanguageTranscript{});
    EXPECT_FALSE(none.isOriginalLanguage);
}

} // namespace
} // namespace ondrel

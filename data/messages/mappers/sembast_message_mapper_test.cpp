// The stored message record's reading rules, and the old outgoing-message record.
#include "data/messages/local_data_sources/local_message_migration_helper.h"
#include "data/messages/mappers/pending_message_mapper.h"
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/preferences/document_store/sembast_date_utils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

// A record as an older build stored it: only the required keys, and the content as lists.
const char* const kOldRecord = R"({
  "messageId": "m-1", "creatorId": "u-1", "messageTs": 1700000000000,
  "lastUpdatedAt": "2023-11-14T22:13:20.000Z", "durationMs": 5000, "workspaceId": "w-1",
  "serverHeardMs": 0, "clientHeardMs": 2500.9, "notify": true, "status": "active",
  "audioDelivery": "recording",
  "audioModels": [{"url": "https://m/old.ogg", "streaming": false, "languageId": "en",
                   "durationMs": 5000.7, "waveformPercentages": "0hz",
                   "isOriginalAudio": true, "format": "ogg"}],
  "textModels": [{"type": "summary", "languageId": "en", "value": "old summary"},
                 {"type": "transcriptWithTimecode", "languageId": "en",
                  "timecodes": [{"words": "old", "startMs": 0, "endMs": 300}]},
                 {"languageId": "fr", "value": "vieux"}]
})";

Json record(const Json& patch = Json::object())
{
    Json json = Json::parse(kOldRecord);
    for (const auto& [key, value] : patch.items()) {
        json[key] = value;
    }
    return json;
}

Json without(Json json, const char* key)
{
    json.erase(key);
    return json;
}

TEST(SembastMessageMapper, ReadingRules)
{
    struct ReadCase
    {
        const char* name;
        Json record;
        std::function<void(const Message&)> check;
    };
    const ReadCase cases[] = {
        {"times, heard state and content from an old record", record(),
         [](const Message& m) {
             EXPECT_EQ(m.lastHeardAt, m.lastUpdatedAt);
             EXPECT_EQ(m.clientUpdatedAt, m.lastUpdatedAt);
             EXPECT_EQ(m.clientHeardMs, 2500);
             EXPECT_EQ(m.channelSequence, 0);
             EXPECT_EQ(m.status, MessageStatus::active);
             ASSERT_TRUE(m.audio.has_value());
             EXPECT_EQ(m.audio->url, QStringLiteral("https://m/old.ogg"));
             EXPECT_EQ(m.audio->durationMs, 5000);
             EXPECT_EQ(m.audio->waveformPercentages, (QList<double>{0.0, 17 / 35.0, 1.0}));
             EXPECT_EQ(m.transcript, QStringLiteral("old"));
             EXPECT_EQ(m.aiSummary, QStringLiteral("old summary"));
             EXPECT_EQ(m.availableLanguages,
                       (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));
             EXPECT_FALSE(m.attachments.has_value());
             EXPECT_EQ(m.isTextMessage, false);
             EXPECT_EQ(m.caughtUpStatus, CaughtUpStatus::none);
             EXPECT_TRUE(m.reactionSummary.isEmpty());
             EXPECT_TRUE(m.hasUserState);
         }},
        {"a present transcript ignores the content lists",
         record({{"transcript", "kept"}, {"timeCodes", Json::array()}}),
         [](const Message& m) {
             EXPECT_EQ(m.transcript, QStringLiteral("kept"));
             EXPECT_FALSE(m.audio.has_value());
             EXPECT_FALSE(m.aiSummary.has_value());
             EXPECT_TRUE(m.availableLanguages.isEmpty());
             EXPECT_TRUE(m.isOriginalLanguage);
         }},
        {"no status reads as deleted", without(record(), "status"),
         [](const Message& m) { EXPECT_EQ(m.status, MessageStatus::deleted); }},
        {"a null status too", record({{"status", nullptr}}),
         [](const Message& m) { EXPECT_EQ(m.status, MessageStatus::deleted); }},
        {"status by value name", record({{"status", "inprogress"}}),
         [](const Message& m) { EXPECT_EQ(m.status, MessageStatus::inprogress); }},
        {"older reactions map",
         record({{"reactionSummary",
                  {{"top_user_reactions", {{{"reactionId", "heart"}, {"userId", "u-2"}}}}}}}),
         [](const Message& m) {
             EXPECT_EQ(m.reactionSummary,
                       (QList<UserReaction>{{.reactionId = QStringLiteral("heart"),
                                             .userId = QStringLiteral("u-2")}}));
         }},
        {"reactions as a number", record({{"reactionSummary", 3}}),
         [](const Message& m) { EXPECT_TRUE(m.reactionSummary.isEmpty()); }},
        {"type from the labels", record({{"labelIds", {"x", "prerecorded"}}}),
         [](const Message& m) { EXPECT_EQ(m.type, MessageType::prerecorded); }},
        {"a stored type wins over the labels",
         record({{"messageType", "voicememo"}, {"labelIds", {"prerecorded"}}}),
         [](const Message& m) { EXPECT_EQ(m.type, MessageType::voicememo); }},
        {"catch-up and campaign data",
         record(
             {{"caughtUpStatus", "some"},
              {"utmData",
               R"({"source":"mail","medium":null,"campaign":"q1","term":null,"content":null})"}}),
         [](const Message& m) {
             EXPECT_EQ(m.caughtUpStatus, CaughtUpStatus::some);
             EXPECT_EQ(m.utmData, (UtmData{.source = QStringLiteral("mail"),
                                           .campaign = QStringLiteral("q1")}));
         }},
        {"a waveform stored as a list",
         record({{"audio", {{"url", "u"}, {"waveformPercentages", {0.5, 1}}}}}),
         [](const Message& m) {
             ASSERT_TRUE(m.audio.has_value());
             EXPECT_EQ(m.audio->waveformPercentages, (QList<double>{0.5, 1.0}));
             EXPECT_EQ(m.audio->durationMs, 0);
         }},
        {"a waveform of anything else",
         record({{"audio", {{"url", "u"}, {"waveformPercentages", 7}}}}),
         [](const Message& m) { EXPECT_TRUE(m.audio->waveformPercentages.isEmpty()); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Message> m = SembastMessageMapper::mapFromJson(c.record);
        ASSERT_TRUE(m.has_value()) << m.error().message.toStdString();
        c.check(*m);
    }
}

TEST(SembastMessageMapper, RecordsThatCannotBeRead)
{
    const struct
    {
        const char* name;
        Json record;
    } cases[] = {
        {"missing creator", without(record(), "creatorId")},
        {"missing notify flag", without(record(), "notify")},
        {"duration as text", record({{"durationMs", "5000"}})},
        {"unknown status", record({{"status", "archived"}})},
        {"unknown delivery", record({{"audioDelivery", "carrier pigeon"}})},
        {"unknown type", record({{"messageType", "broadcast"}})},
        {"reactions map without its list", record({{"reactionSummary", {{"count", 2}}}})},
        {"reaction without a user", record({{"reactionSummary", {{{"reactionId", "x"}}}}})},
        {"campaign data that is no JSON", record({{"utmData", "{"}})},
        {"not a map at all", Json::array()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(SembastMessageMapper::mapFromJson(c.record).has_value()) << c.name;
    }
}

TEST(SembastMessageMapper, RefusesToWriteWhatCouldNotBeReadBack)
{
    const Message complete = *SembastMessageMapper::mapFromJson(record());
    ASSERT_TRUE(SembastMessageMapper::toSembast(complete).has_value());
    Message noNotify = complete;
    noNotify.notify.reset();
    Message noHeard = complete;
    noHeard.lastHeardAt.reset();
    Message noWorkspace = complete;
    noWorkspace.workspaceGuid.reset();
    for (const Message& m : {noNotify, noHeard, noWorkspace}) {
        EXPECT_FALSE(SembastMessageMapper::toSembast(m).has_value());
    }
}

TEST(LocalMessageMigrationHelper, TypeFromLabels)
{
    using H = LocalMessageMigrationHelper;
    EXPECT_EQ(H::messageTypeFromLabel({QStringLiteral("prerecorded"), QStringLiteral("voicememo")}),
              MessageType::voicememo);
    EXPECT_EQ(H::messageTypeFromLabel({QStringLiteral("prerecorded")}), MessageType::prerecorded);
    EXPECT_EQ(H::messageTypeFromLabel({QStringLiteral("Voicememo")}), std::nullopt);
    const auto numeric =
        H::messageTypeFromData(Json{{"messageType", 2}, {"labelIds", {"voicememo"}}});
    ASSERT_TRUE(numeric.has_value());
    EXPECT_EQ(*numeric, MessageType::voicememo);
}

// An outgoing message as the old document store kept it.
const char* const kOldPending = R"({
  "createdAt": "2023-11-14T22:13:20.000Z", "type": "voiceMemo", "workspaceGuid": "w-1",
  "channelGuid": "c-1", "folderId": "fo-1", "duration": 1500.8, "status": "inprogress",
  "filePath": "/recordings/a.ogg", "uniqueMessageId": "0f6c3b2e-8312-11ee-b962-0242ac120002",
  "transcriptionText": "draft", "isPartialTranscription": true,
  "transcriptionTimeCodes": [{"words": "draft", "startMs": 0.9, "endMs": 410.2},
                             {"words": null, "startMs": 410, "endMs": 500}],
  "messageData": {"utmSource": "app", "utmMedium": null}, "sendAttempts": 2.0,
  "totalPackets": 40, "packetsSent": 38.6, "streamKey": "sk-1", "audioDelivery": "streaming",
  "completedAt": "2023-11-14T22:13:25.000Z", "streamFinished": true, "userGuid": "u-1",
  "taggedUserIds": ["u-2"], "endStreamReason": "userCompleted"
})";

TEST(PendingMessageMapper, ReadsOldRecordsWithFallbacks)
{
    const auto full = PendingMessageMapper::fromSembast(Json::parse(kOldPending));
    ASSERT_TRUE(full.has_value()) << full.error().message.toStdString();
    EXPECT_EQ(full->type, PendingMessageType::voiceMemo);
    EXPECT_EQ(full->duration, 1500);
    EXPECT_EQ(full->status, MessageStatus::inprogress);
    EXPECT_EQ(full->packetsSent, 38);
    EXPECT_EQ(full->transcriptionTimeCodes.size(), 2);
    EXPECT_EQ(full->transcriptionTimeCodes[0].endMs, 410);
    EXPECT_EQ(full->messageData, (MessageData{.utmSource = QStringLiteral("app")}));
    EXPECT_EQ(full->endStreamReason, EndStreamReason::userCompleted);
    EXPECT_EQ(full->streamFinished, true);
    EXPECT_FALSE(full->startAttemptState.has_value());
    EXPECT_FALSE(full->lastStartStatusCode.has_value());

    Json sparse = Json::parse(kOldPending);
    for (const char* key :
         {"type", "userGuid", "duration", "taggedUserIds", "isPartialTranscription"}) {
        sparse.erase(key);
    }
    sparse["status"] = "sent";
    sparse["audioDelivery"] = 3;
    sparse["endStreamReason"] = "gone";
    const auto fallback = PendingMessageMapper::fromSembast(sparse);
    ASSERT_TRUE(fallback.has_value()) << fallback.error().message.toStdString();
    EXPECT_EQ(fallback->type, PendingMessageType::channel);
    EXPECT_EQ(fallback->status, MessageStatus::queued);
    EXPECT_EQ(fallback->audioDelivery, AudioDelivery::streaming);
    EXPECT_EQ(fallback->userGuid, QString());
    EXPECT_EQ(fallback->duration, 0);
    EXPECT_EQ(fallback->isPartialTranscription, false);
    EXPECT_FALSE(fallback->endStreamReason.has_value());

    for (const char* required : {"streamFinished", "workspaceGuid", "uniqueMessageId"}) {
        Json broken = Json::parse(kOldPending);
        broken.erase(required);
        EXPECT_FALSE(PendingMessageMapper::fromSembast(broken).has_value()) << required;
    }
    Json wrongKind = Json::parse(kOldPending);
    wrongKind["streamFinished"] = "yes";
    EXPECT_FALSE(PendingMessageMapper::fromSembast(wrongKind).has_value());
}

TEST(SembastDateUtils, OrderAndParsingOfStoredDates)
{
    const std::optional<DateTime> t =
        SembastDateUtils::tryParseDate(QStringLiteral("2023-11-14T22:13:20.000Z"));
    ASSERT_TRUE(t.has_value());
    const std::optional<DateTime> later =
        DateTime::fromMillisecondsSinceEpoch(t->millisecondsSinceEpoch() + 1, true);
    const struct
    {
        std::optional<DateTime> a;
        std::optional<DateTime> b;
        bool before;
    } cases[] = {
        {std::nullopt, t, true}, {t, std::nullopt, false}, {std::nullopt, std::nullopt, false},
        {t, t, false},           {t, later, true},         {later, t, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(SembastDateUtils::isBeforeOrNull(c.a, c.b), c.before);
    }
    EXPECT_FALSE(SembastDateUtils::tryParseDate(QStringLiteral("yesterday")).has_value());
    EXPECT_FALSE(SembastDateUtils::tryParseDate(std::optional<QString>{}).has_value());
}

} // namespace
} // namespace ondrel

#include "domain/messages/message_interaction.h"
#include "domain/messages/message_open_graph_data.h"
#include "domain/messages/message_result.h"
#include "domain/messages/message_side_records.h"
#include "domain/messages/thread_positioning.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

TEST(MessageInteractionTest, HeardPercentage)
{
    struct Row
    {
        double heardMs;
        qint64 durationMs;
        double percentage;
    };
    const Row rows[] = {
        {500, 0, 0},     {0, 1000, 0},     {-5, 1000, 0},     {250, 1000, 25},
        {950, 1000, 95}, {955, 1000, 100}, {1500, 1000, 100},
    };
    for (const Row& row : rows) {
        const MessageInteraction interaction{.heardMs = row.heardMs};
        EXPECT_DOUBLE_EQ(interaction.heardPercentage(row.durationMs), row.percentage)
            << row.heardMs << "/" << row.durationMs;
    }
}

TEST(MessageInteractionTest, JsonDefaultsAndEquality)
{
    const Result<MessageInteraction> read = MessageInteraction::fromJson(*json::parse(
        R"({"messageId":"m1","userId":"u1","heardMs":1200,"isNotified":true,"name":"Ada"})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->isListening);
    EXPECT_TRUE(read->reactionIds.isEmpty());
    EXPECT_DOUBLE_EQ(read->heardMs, 1200.0);
    EXPECT_EQ(MessageInteraction::fromJson(read->toJson()), *read);

    MessageInteraction renamed = *read;
    renamed.name = QStringLiteral("Augusta");
    EXPECT_EQ(renamed, *read) << "the name takes no part";
    renamed.isListening = true;
    EXPECT_NE(renamed, *read);

    const char* bad[] = {
        R"({"userId":"u1","heardMs":1,"isNotified":true})",
        R"({"messageId":"m1","userId":"u1","isNotified":true})",
        R"({"messageId":"m1","userId":"u1","heardMs":1})",
        R"({"messageId":"m1","userId":"u1","heardMs":"1","isNotified":true})",
        R"({"messageId":"m1","userId":"u1","heardMs":1,"isNotified":true,"reactionIds":"r1"})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(MessageInteraction::fromJson(*json::parse(text)).has_value()) << text;
    }
    EXPECT_FALSE(UserReaction::fromJson(*json::parse(R"({"reactionId":"r"})")).has_value());
}

TEST(MessageSideRecordsTest, CampaignDataAsJsonText)
{
    const UtmData data{.source = QStringLiteral("newsletter"),
                       .campaign = QStringLiteral("spring")};
    const QByteArray text = data.toJson();
    EXPECT_EQ(
        text,
        R"({"source":"newsletter","medium":null,"campaign":"spring","term":null,"content":null})");
    EXPECT_EQ(UtmData::fromJson(text), data);
    EXPECT_EQ(UtmData::fromJson(R"({"source":"x"})")->source, QStringLiteral("x"));
    EXPECT_FALSE(UtmData::fromJson("{not json").has_value());
}

TEST(MessageSideRecordsTest, ProjectionsAndThreads)
{
    const std::pair<const char*, bool> statuses[] = {
        {"active", true}, {"queued", true}, {"deleted", false}, {"canceled", false}};
    for (const auto& [status, live] : statuses) {
        EXPECT_EQ(MessageProjection{.status = QString::fromUtf8(status)}.isLive(), live) << status;
    }

    const ThreadPositioning unknown = ThreadPositioning::empty(QStringLiteral("m1"));
    EXPECT_EQ(unknown.parentSequence, 0);
    EXPECT_TRUE(unknown.replySequences.isEmpty());
    EXPECT_TRUE(unknown.allReplySequences().isEmpty());

    const ThreadPositioning thread{.parentId = QStringLiteral("m1"),
                                   .sameThreadBefore = {{3, true}},
                                   .replySequences = {4, 9},
                                   .pendingReplySlots = {7, 10},
                                   .parentSequence = 3};
    EXPECT_EQ(thread.allReplySequences(), (QList<qint64>{4, 7, 9, 10}));
    ThreadPositioning other = thread;
    other.sameThreadAfter.insert(9, false);
    EXPECT_NE(other, thread);
}

TEST(MessageSideRecordsTest, OpenGraphAnswer)
{
    const Result<MessageOpenGraphData> read = MessageOpenGraphData::fromJson(*json::parse(
        R"({"type":"music.song","url":"https://ondrel.com/s/abc","title":"Standup","sitename":"Ondrel",)"
        R"("audio_url":"https://cdn.example.com/a.mp3","image_width":1200,"image_height":630.5,)"
        R"("is_playable":true,"channel_total_users":14,"audio_duration_ms":61000.9,)"
        R"("created_at":"2024-05-06T07:08:09.000Z","total_replies":2,"video_url":null})"));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->siteName, QStringLiteral("Ondrel"));
    EXPECT_EQ(read->imageWidth, 1200.0);
    EXPECT_EQ(read->audioDurationMs, 61000);
    EXPECT_EQ(read->createdAt->toIso8601String(), "2024-05-06T07:08:09.000Z");
    EXPECT_FALSE(read->videoUrl.has_value());
    EXPECT_FALSE(
        MessageOpenGraphData::fromJson(*json::parse(R"({"is_playable":"yes"})")).has_value());

    const OndrelError denied = MessageOpenGraphData::accessDenied();
    EXPECT_EQ(denied.message, "Access denied");
    EXPECT_EQ(denied.code, 403);
    EXPECT_EQ(denied.type, OndrelErrorType::apiError);
}

TEST(MessageSideRecordsTest, TranslatedInfoFromMessage)
{
    const Message m{.messageId = QStringLiteral("m1"),
                    .durationMs = 1000,
                    .audio = MessageAudio{.id = QStringLiteral("a1"),
                                          .url = QStringLiteral(""),
                                          .streamingUrl = QStringLiteral("https://s/a.m3u8"),
                                          .durationMs = 4200,
                                          .waveformPercentages = {0.1, 0.9}},
                    .transcript = QStringLiteral("  hello world "),
                    .aiSummary = QStringLiteral("a greeting"),
                    .language = QStringLiteral("english")};
    const TranslatedMessageInfo info = TranslatedMessageInfo::fromMessage(m);
    EXPECT_EQ(info.audioUrl, "https://s/a.m3u8");
    EXPECT_TRUE(info.isStreaming);
    EXPECT_EQ(info.transcription, QStringLiteral("Hello world"));
    EXPECT_EQ(info.aiSummary, QStringLiteral("A greeting"));
    EXPECT_EQ(info.durationMs, 4200);
    EXPECT_EQ(info.audioId, QStringLiteral("m1"));
    EXPECT_EQ(info.audioFileId, QStringLiteral("a1"));

    Message silent = m;
    silent.audio.reset();
    const TranslatedMessageInfo none = TranslatedMessageInfo::fromMessage(silent);
    EXPECT_EQ(none.audioUrl, "");
    EXPECT_EQ(none.durationMs, 1000);
    EXPECT_FALSE(none.audioFileId.has_value());
}

} // namespace
} // namespace ondrel

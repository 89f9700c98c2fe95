#include "domain/messages/message.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

DateTime at(qint64 ms)
{
    return DateTime::fromMillisecondsSinceEpoch(ms, true);
}

Message voiceMessage()
{
    return Message{.messageId = QStringLiteral("m1"),
                   .creatorId = QStringLiteral("u1"),
                   .messageTs = 1'700'000'000'000,
                   .lastUpdatedAt = at(1'700'000'001'000),
                   .durationMs = 4200,
                   .conversationId = QStringLiteral("c1"),
                   .status = MessageStatus::active,
                   .audio = MessageAudio{.id = QStringLiteral("a1"),
                                         .url = QStringLiteral("https://cdn.example.com/a1.ogg")},
                   .transcript = QStringLiteral("Hello there"),
                   .channelSequence = 12,
                   .clientUpdatedAt = at(1'700'000'001'000),
                   .folderId = QStringLiteral("f1"),
                   .wordCloud = QStringLiteral("hello"),
                   .wordCloudIsTopic = true};
}

TEST(MessageTest, EqualityCoversOnlyIdTimesAndTaggedUsers)
{
    const Message m = voiceMessage();
    Message otherText = m;
    otherText.transcript = QStringLiteral("Something else");
    otherText.status = MessageStatus::deleted;
    otherText.channelSequence = 99;
    EXPECT_EQ(otherText, m);

    EXPECT_NE(m.copyWith({.clientUpdatedAt = at(1'700'000'002'000)}), m);
    EXPECT_NE(m.copyWith({.lastHeardAt = at(1'700'000'002'000)}), m);
    EXPECT_NE(m.copyWith({.taggedUserIds = QStringList{QStringLiteral("u2")}}), m);
    Message otherId = m;
    otherId.messageId = QStringLiteral("m2");
    EXPECT_NE(otherId, m);
}

TEST(MessageTest, CopyClearsOnlyThroughWrapped)
{
    const Message m = voiceMessage();
    const Message kept = m.copyWith({.status = MessageStatus::deleted});
    EXPECT_EQ(kept.audio, m.audio);
    EXPECT_EQ(kept.folderId, m.folderId);
    EXPECT_EQ(kept.status, MessageStatus::deleted);
    EXPECT_EQ(kept.wordCloud, m.wordCloud);
    EXPECT_TRUE(kept.wordCloudIsTopic);

    const Message cleared =
        m.copyWith({.audio = Wrapped<MessageAudio>{}, .folderId = Wrapped<QString>{}});
    EXPECT_FALSE(cleared.audio.has_value());
    EXPECT_FALSE(cleared.folderId.has_value());
    EXPECT_EQ(cleared.transcript, m.transcript);
    EXPECT_EQ(cleared.wordCloud, m.wordCloud);

    const Message renamed = m.copyWith({.name = QStringLiteral("Standup")});
    EXPECT_EQ(renamed.name, QStringLiteral("Standup"));
    EXPECT_EQ(renamed.notes, m.notes);
}

TEST(MessageTest, ContentFacts)
{
    struct Row
    {
        bool audio;
        std::optional<const char*> transcript;
        int timeCodes;
        bool attachments;
        bool empty;
        bool attachmentMessage;
    };
    const Row rows[] = {
        {false, "Hi", 0, false, true, false},
        {true, "", 0, false, true, false},
        {true, std::nullopt, 0, false, true, false},
        {true, "", 1, false, false, false},
        {true, "Hi", 0, false, false, false},
        {true, "Hi", 0, true, false, false},
        {true, "", 0, true, true, true},
        {false, "Hi", 0, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.audio << " " << row.transcript.value_or("(none)")
                                        << " " << row.timeCodes << " " << row.attachments);
        Message m = voiceMessage();
        if (!row.audio) {
            m.audio.reset();
        }
        m.transcript =
            row.transcript ? std::optional(QString::fromUtf8(*row.transcript)) : std::nullopt;
        for (int i = 0; i < row.timeCodes; ++i) {
            m.timeCodes.append({.words = QStringLiteral("hi"), .startMs = 0, .endMs = 300});
        }
        if (row.attachments) {
            m.attachments =
                QList<Attachment>{{.guid = QStringLiteral("g"), .type = AttachmentType::link}};
        }
        EXPECT_EQ(m.isEmptyMessage(), row.empty);
        EXPECT_EQ(m.isAttachmentMessage(), row.attachmentMessage);
        EXPECT_EQ(m.hasAttachments(), row.attachments);
    }
    Message memo = voiceMessage();
    memo.conversationId = QStringLiteral("");
    memo.type = MessageType::voicememo;
    EXPECT_FALSE(memo.hasConversation());
    EXPECT_TRUE(memo.isVoiceMemo());
    EXPECT_EQ(memo.contentType(), MessageContentType::audio);
    memo.isTextMessage = true;
    EXPECT_EQ(memo.contentType(), MessageContentType::text);
}

TEST(MessageTest, OptimisticWhileUnplacedAndSending)
{
    using S = MessageStatus;
    const std::tuple<qint64, S, bool> rows[] = {
        {0, S::queued, true},  {-1, S::inprogress, true}, {0, S::processing, true},
        {0, S::paused, true},  {1, S::queued, false},     {0, S::active, false},
        {0, S::failed, false}, {0, S::deleted, false},
    };
    for (const auto& [sequence, status, optimistic] : rows) {
        const Message m = voiceMessage().copyWith({.channelSequence = sequence, .status = status});
        EXPECT_EQ(m.isOptimistic(), optimistic)
            << sequence << " " << enumToText(kMessageStatusNames, status).toStdString();
    }
}

TEST(MessageTest, TranscriptFromTimeCodes)
{
    using Words = QList<std::optional<QString>>;
    const std::pair<Words, const char*> rows[] = {
        {{QStringLiteral(" hello "), QStringLiteral(" world")}, "Hello world"},
        {{QStringLiteral("  hello"), QStringLiteral("world "), QStringLiteral(" again")},
         "Hello world again"},
        {{std::nullopt, QStringLiteral("hello"), QStringLiteral("world")}, "hello world"},
        {{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}, "A  b"},
        {{QStringLiteral("\u00e9t\u00e9")}, "\u00c9t\u00e9"},
        {{}, ""},
    };
    for (const auto& [words, text] : rows) {
        EXPECT_EQ(timecodeText(words), QString::fromUtf8(text)) << text;
    }

    Message m = voiceMessage();
    m.transcript = QStringLiteral("");
    m.timeCodes = {{.words = QStringLiteral(" hi"), .startMs = 0, .endMs = 200},
                   {.words = std::nullopt, .startMs = 200, .endMs = 300},
                   {.words = QStringLiteral("there"), .startMs = 300, .endMs = 900}};
    EXPECT_EQ(m.defaultTranscription(), QStringLiteral("Hi there"));
    EXPECT_EQ(m.toString(), "Message: Hi there");
    m.timeCodes.clear();
    EXPECT_FALSE(m.defaultTranscription().has_value());
    EXPECT_EQ(m.toString(), "Message: null");

    EXPECT_FALSE(TranscriptionTimeCodes::fromJson(*json::parse(R"({"words":"hi","startMs":0})"))
                     .has_value());
    EXPECT_FALSE(
        TranscriptionTimeCodes::fromJson(*json::parse(R"({"words":"hi","endMs":5})")).has_value());
    const Result<TranscriptionTimeCodes> noWords =
        TranscriptionTimeCodes::fromJson(*json::parse(R"({"startMs":0,"endMs":5.9})"));
    ASSERT_TRUE(noWords.has_value());
    EXPECT_EQ(*noWords, (TranscriptionTimeCodes{.startMs = 0, .endMs = 5}));
}

TEST(MessageAudioTest, PlayableSourceAndJson)
{
    struct Row
    {
        std::optional<const char*> url;
        std::optional<const char*> stream;
        std::optional<const char*> playable;
        bool streaming;
    };
    const Row rows[] = {
        {"https://f/a.ogg", "https://s/a.m3u8", "https://f/a.ogg", false},
        {"", "https://s/a.m3u8", "https://s/a.m3u8", true},
        {std::nullopt, "https://s/a.m3u8", "https://s/a.m3u8", true},
        {std::nullopt, std::nullopt, std::nullopt, false},
        {"", "", "", false},
    };
    const auto text = [](std::optional<const char*> v) {
        return v ? std::optional(QString::fromUtf8(*v)) : std::nullopt;
    };
    for (const Row& row : rows) {
        const MessageAudio audio{.url = text(row.url), .streamingUrl = text(row.stream)};
        EXPECT_EQ(audio.playableUrl(), text(row.playable)) << row.url.value_or("-");
        EXPECT_EQ(audio.isStreaming(), row.streaming) << row.url.value_or("-");
        Message m = voiceMessage();
        m.audio = audio;
        EXPECT_EQ(m.hasPlayableAudio(),
                  text(row.playable).has_value() && !text(row.playable)->isEmpty());
    }

    const char* stored = R"({"id":"a1","url":null,"streamingUrl":"https://s/a.m3u8",)"
                         R"("durationMs":4200,"waveformPercentages":[0.0,0.5,1.0],"format":"ogg"})";
    const Result<MessageAudio> read = MessageAudio::fromJson(*json::parse(stored));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(json::dump(read->toJson()), stored);
    const Result<MessageAudio> defaults =
        MessageAudio::fromJson(*json::parse(R"({"waveformPercentages":[0,1]})"));
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->durationMs, 0);
    EXPECT_EQ(defaults->waveformPercentages, (QList<double>{0.0, 1.0}));
    EXPECT_TRUE(defaults->toJson()["waveformPercentages"][0].is_number_float());
    EXPECT_FALSE(
        MessageAudio::fromJson(*json::parse(R"({"waveformPercentages":["x"]})")).has_value());
}

TEST(MessageTest, SortsOldestFirst)
{
    Message a = voiceMessage();
    a.messageTs = 30;
    Message b = a;
    b.messageId = QStringLiteral("b");
    b.messageTs = 10;
    Message c = a;
    c.messageId = QStringLiteral("c");
    c.messageTs = 20;
    const QList<Message> sorted = sortedOldestToNewest({a, b, c});
    EXPECT_EQ(sorted[0].messageId, "b");
    EXPECT_EQ(sorted[1].messageId, "c");
    EXPECT_EQ(sorted[2].messageId, "m1");
}

} // namespace
} // namespace ondrel

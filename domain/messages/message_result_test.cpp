// The rendition screens and the player show: built from a message or a forwarded copy, replaced
// by a reading in another language, and its texts rendered.
#include "domain/messages/get_translated_message_info.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

Message messageWith(std::optional<QString> transcript, std::optional<QString> aiSummary = {})
{
    return Message{.messageId = QStringLiteral("m1"),
                   .durationMs = 900,
                   .audio = MessageAudio{.id = QStringLiteral("au-en"),
                                         .url = QStringLiteral("https://media.test/m1.ogg"),
                                         .durationMs = 4200,
                                         .waveformPercentages = {0.2, 0.8}},
                   .transcript = std::move(transcript),
                   .timeCodes = {TranscriptionTimeCodes{
                       .words = QStringLiteral("hello"), .startMs = 0, .endMs = 300}},
                   .aiSummary = std::move(aiSummary),
                   .language = QStringLiteral("en")};
}

TranslatedMessageInfo withCodes(QList<std::optional<QString>> words)
{
    TranslatedMessageInfo info;
    for (const auto& w : words) {
        info.rawTimecodes.append(RawTimeCode::of(TranscriptionTimeCodes{.words = w}));
    }
    return info;
}

TEST(TranslatedMessageInfo, TrimsCapitalisesAndRendersTheTranscription)
{
    struct Case
    {
        const char* transcript;
        const char* stored;
        const char* rendered;
    };
    const Case cases[] = {
        {"  hello world ", "Hello world", "Hello world"},
        {"http://a.test/x is the link", "Http://a.test/x is the link",
         "http://a.test/x is the link"},
        // U+FEFF and U+3000 count as white space; U+200B does not.
        {"\xEF\xBB\xBF\xE3\x80\x80ok\xE2\x80\x8B", "Ok\xE2\x80\x8B", "Ok\xE2\x80\x8B"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const TranslatedMessageInfo info =
            TranslatedMessageInfo::fromMessage(messageWith(QString::fromUtf8(c.transcript)));
        EXPECT_EQ(info.transcription, QString::fromUtf8(c.stored)) << c.transcript;
        // A present transcription wins over the time codes, even when it is empty.
        EXPECT_EQ(info.renderTranscription(), QString::fromUtf8(c.rendered)) << c.transcript;
    }
}

TEST(TranslatedMessageInfo, RebuildsTheTranscriptionFromTimeCodesWhenThereIsNone)
{
    EXPECT_EQ(withCodes({QStringLiteral(" hello"), QStringLiteral("world ")}).renderTranscription(),
              QStringLiteral("Hello world"));
    // Only the code at position 0 is capitalised; a code without words is skipped.
    EXPECT_EQ(withCodes({std::nullopt, QStringLiteral("hi")}).renderTranscription(),
              QStringLiteral("hi"));
    EXPECT_EQ(
        withCodes({QStringLiteral("Https://x.test"), QStringLiteral("")}).renderTranscription(),
        QStringLiteral("https://x.test "));
    EXPECT_FALSE(withCodes({}).renderTranscription().has_value());
}

TEST(TranslatedMessageInfo, SummaryAndShortText)
{
    const TranslatedMessageInfo twoLines = TranslatedMessageInfo::fromMessage(
        messageWith(QStringLiteral("t"), QStringLiteral("  first line\nsecond line")));
    EXPECT_EQ(twoLines.renderAiSummary(), QStringLiteral("First line second line"));
    EXPECT_EQ(twoLines.summaryOrTranscription(), QStringLiteral("First line\nsecond line"));

    const QString sixty = QString(60, QLatin1Char('a'));
    TranslatedMessageInfo info = TranslatedMessageInfo::fromMessage(messageWith(sixty));
    EXPECT_FALSE(info.renderAiSummary().has_value());
    EXPECT_EQ(info.summaryOrTranscription(), QStringLiteral("A") + QString(49, QLatin1Char('a')));

    // An emoji across the cut (units 50 and 51) is left out whole instead of being split.
    info.transcription = QString(49, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("tail");
    EXPECT_EQ(info.summaryOrTranscription(), QString(49, QLatin1Char('b')));
    info.transcription = QString(48, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("tail");
    EXPECT_EQ(info.summaryOrTranscription(),
              QString(48, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80"));

    info.transcription.reset();
    EXPECT_FALSE(info.summaryOrTranscription().has_value());
}

TEST(TranslatedMessageInfo, EmptyMeansNoReadableTranscription)
{
    const struct
    {
        std::optional<QString> transcription;
        bool empty;
    } cases[] = {{std::nullopt, true}, {QStringLiteral("   "), true}, {QStringLiteral("a"), false}};
    for (const auto& c : cases) {
        const TranslatedMessageInfo info{.aiSummary = QStringLiteral("a summary"),
                                         .transcription = c.transcription};
        EXPECT_EQ(info.isEmpty(), c.empty)
            << c.transcription.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST(TranslatedMessageInfo, OverridesWithAndWithoutAudio)
{
    const TranslatedMessageInfo base =
        TranslatedMessageInfo::fromMessage(messageWith(QStringLiteral("hello")));
    EXPECT_EQ(base.audioId, QStringLiteral("m1"));
    EXPECT_EQ(base.audioFileId, QStringLiteral("au-en"));
    EXPECT_EQ(base.durationMs, 4200);

    const MessageLanguageTranscript spanishText{
        .language = QStringLiteral("es"),
        .rawTimeCodes = {TranscriptionTimeCodes{.words = QStringLiteral(" hola"), .endMs = 200}},
        .aiSummary = QStringLiteral("  saludo")};
    const TranslatedMessageInfo textOnly = base.applyOverride(spanishText);
    EXPECT_EQ(textOnly.audioUrl, base.audioUrl);
    EXPECT_EQ(textOnly.audioId, QStringLiteral("m1"));
    EXPECT_EQ(textOnly.audioFileId, QStringLiteral("au-en"));
    EXPECT_EQ(textOnly.durationMs, 4200);
    EXPECT_FALSE(textOnly.transcription.has_value());
    EXPECT_EQ(textOnly.aiSummary, QStringLiteral("  saludo")); // taken as it is
    EXPECT_EQ(textOnly.languageId, QStringLiteral("es"));
    EXPECT_FALSE(textOnly.isOriginalLanguage);
    EXPECT_EQ(textOnly.renderTranscription(), QStringLiteral("Hola"));

    MessageLanguageTranscript spanishVoice = spanishText;
    spanishVoice.audio = MessageAudio{.id = QStringLiteral("au-es"),
                                      .streamingUrl = QStringLiteral("https://media.test/es.m3u8"),
                                      .durationMs = 5100,
                                      .waveformPercentages = {0.5}};
    const TranslatedMessageInfo voiced = base.applyOverride(spanishVoice);
    EXPECT_EQ(voiced.audioUrl, QStringLiteral("https://media.test/es.m3u8"));
    EXPECT_TRUE(voiced.isStreaming);
    EXPECT_EQ(voiced.durationMs, 5100);
    EXPECT_EQ(voiced.waveformPercentages, QList<double>{0.5});
    EXPECT_EQ(voiced.audioId, QStringLiteral("m1_es"));
    EXPECT_EQ(voiced.audioFileId, QStringLiteral("au-es"));

    // A voiced reading without any address keeps the address to play.
    spanishVoice.audio->streamingUrl.reset();
    EXPECT_EQ(base.applyOverride(spanishVoice).audioUrl, base.audioUrl);
}

TEST(TranslatedMessageInfo, SharedMessagesHaveNoAudioKey)
{
    const SharedMessage shared{
        .audio = MessageAudio{.id = QStringLiteral("au-9"),
                              .streamingUrl = QStringLiteral("https://media.test/s.m3u8"),
                              .durationMs = 700},
        .transcript = QStringLiteral(" forwarded"),
        .language = QStringLiteral("en"),
        .durationMs = 650};
    const TranslatedMessageInfo info = TranslatedMessageInfo::fromSharedMessage(shared);
    EXPECT_EQ(info.audioId, QString());
    EXPECT_FALSE(info.audioFileId.has_value());
    EXPECT_EQ(info.audioUrl, QStringLiteral("https://media.test/s.m3u8"));
    EXPECT_TRUE(info.isStreaming);
    EXPECT_EQ(info.transcription, QStringLiteral("Forwarded"));
    EXPECT_EQ(info.durationMs, 700);

    const TranslatedMessageInfo voiced = info.applyOverride(MessageLanguageTranscript{
        .language = QStringLiteral("es"), .audio = MessageAudio{.url = QStringLiteral("u")}});
    EXPECT_EQ(voiced.audioId, QStringLiteral("_es"));
}

TEST(TranslatedMessageInfo, TimeCodesAsRecords)
{
    const TranslatedMessageInfo info =
        TranslatedMessageInfo::fromMessage(messageWith(QStringLiteral("hello")));
    const auto codes = info.transcriptionTimecodes();
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(*codes, (QList<TranscriptionTimeCodes>{
                          {.words = QStringLiteral("hello"), .startMs = 0, .endMs = 300}}));

    // A forwarded copy keeps time codes as they came; one without "endMs" cannot be read as a
    // record, though its words still render.
    const auto broken =
        RawTimeCode::fromJson(nlohmann::ordered_json::parse(R"({"words":"x","startMs":1})"));
    ASSERT_TRUE(broken.has_value());
    TranslatedMessageInfo shared;
    shared.rawTimecodes = {*broken};
    EXPECT_FALSE(shared.transcriptionTimecodes().has_value());
    EXPECT_EQ(shared.renderTranscription(), QStringLiteral("X"));
}

TEST(GetTranslatedMessageInfo, MessageFirstThenSharedCopyThenOverride)
{
    const GetTranslatedMessageInfo use;
    EXPECT_FALSE(use.call({}).has_value());

    const Message message = messageWith(QStringLiteral("mine"));
    const SharedMessage shared{.transcript = QStringLiteral("theirs")};
    const auto fromMessage = use.call({.message = message, .sharedMessage = shared});
    ASSERT_TRUE(fromMessage.has_value());
    EXPECT_EQ(fromMessage->transcription, QStringLiteral("Mine"));

    const auto fromShared =
        use.call({.sharedMessage = shared,
                  .override = MessageLanguageTranscript{.language = QStringLiteral("de"),
                                                        .transcript = QStringLiteral("deins")},
                  .specificLanguageId = QStringLiteral("fr")});
    ASSERT_TRUE(fromShared.has_value());
    EXPECT_EQ(fromShared->transcription, QStringLiteral("deins"));
    EXPECT_EQ(fromShared->languageId, QStringLiteral("de"));
}

} // namespace
} // namespace ondrel

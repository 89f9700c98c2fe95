// The reduction of a message's renditions and texts to the one rendition a `Message` carries.
#include "data/messages/mappers/message_content_collapse.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

AudioEntry file(const char* language, const char* url, std::optional<bool> original = true)
{
    return AudioEntry{.url = QString::fromUtf8(url),
                      .format = QStringLiteral("ogg"),
                      .languageId = QString::fromUtf8(language),
                      .durationMs = 4000,
                      .waveformPercentages = {0.25, 0.75},
                      .isOriginalAudio = original};
}

AudioEntry stream(const char* language, const char* url)
{
    return AudioEntry{.url = QString::fromUtf8(url),
                      .streaming = true,
                      .languageId = QString::fromUtf8(language),
                      .durationMs = 1000,
                      .isOriginalAudio = true};
}

TextEntry text(TextEntryKind kind, const char* language, const char* value,
               QList<TranscriptionTimeCodes> codes = {})
{
    return TextEntry{.kind = kind,
                     .languageId = QString::fromUtf8(language),
                     .value = QString::fromUtf8(value),
                     .timecodes = std::move(codes)};
}

TranscriptionTimeCodes words(std::optional<QString> w, qint64 start = 0)
{
    return TranscriptionTimeCodes{.words = std::move(w), .startMs = start, .endMs = start + 100};
}

struct CollapseExpected
{
    std::optional<QString> url = {};
    std::optional<QString> streamingUrl = {};
    qint64 durationMs = 0;
    std::optional<QString> transcript = {};
    qsizetype timeCodes = 0;
    std::optional<QString> aiSummary = {};
    std::optional<QString> language = {};
    QStringList languages = {};
    bool original = true;
    bool audio = true;
};

struct CollapseCase
{
    const char* name;
    QList<AudioEntry> audio;
    QList<TextEntry> texts;
    CollapseExpected expected;
};

TEST(MessageContentCollapse, PicksOneRendition)
{
    using K = TextEntryKind;
    const QList<TranscriptionTimeCodes> hello = {words(QStringLiteral("  Hello ")), words({}, 100),
                                                 words(QStringLiteral("world"), 200)};
    const CollapseCase cases[] = {
        {"nothing at all", {}, {}, {.audio = false}},
        {"original file chosen, texts only in the translation",
         {file("es", "https://m/es.ogg", false), file("en", "https://m/en.ogg")},
         {text(K::summary, "es", ""), text(K::transcript, "es", "hola a todos")},
         {.url = QStringLiteral("https://m/en.ogg"),
          .durationMs = 4000,
          .transcript = QStringLiteral("hola a todos"),
          .language = QStringLiteral("en"),
          .languages = {QStringLiteral("en"), QStringLiteral("es")}}},
        {"only a stream in the language",
         {stream("en", "https://m/en.m3u8")},
         {},
         {.streamingUrl = QStringLiteral("https://m/en.m3u8"),
          .durationMs = 1000,
          .language = QStringLiteral("en"),
          .languages = {QStringLiteral("en")}}},
        {"file and stream in the language",
         {stream("en", "https://m/en.m3u8"), file("en", "https://m/en.ogg")},
         {},
         {.url = QStringLiteral("https://m/en.ogg"),
          .streamingUrl = QStringLiteral("https://m/en.m3u8"),
          .durationMs = 4000,
          .language = QStringLiteral("en"),
          .languages = {QStringLiteral("en")}}},
        {"primary without a language: built from it alone",
         {stream("", "https://m/x.m3u8")},
         {},
         {.streamingUrl = QStringLiteral("https://m/x.m3u8"), .durationMs = 1000}},
        {"a transcript kind decides the language over an earlier summary",
         {},
         {text(K::summary, "fr", "résumé"), text(K::transcript, "de", "hallo")},
         {.transcript = QStringLiteral("hallo"),
          .language = QStringLiteral("de"),
          .languages = {QStringLiteral("de"), QStringLiteral("fr")},
          .audio = false}},
        {"an empty first timed transcript falls back to the plain one",
         {file("en", "https://m/en.ogg")},
         {text(K::transcriptWithTimecode, "en", "ignored"),
          text(K::transcriptWithTimecode, "en", "later", hello), text(K::transcript, "en", "plain"),
          text(K::summary, "en", "")},
         {.url = QStringLiteral("https://m/en.ogg"),
          .durationMs = 4000,
          .transcript = QStringLiteral("plain"),
          .aiSummary = QStringLiteral(""),
          .language = QStringLiteral("en"),
          .languages = {QStringLiteral("en")}}},
        {"time codes joined, trimmed, wordless ones skipped",
         {file("en", "https://m/en.ogg", std::nullopt), file("en", "https://m/en2.ogg")},
         {text(K::topic, "en", "topic"), text(K::transcriptWithTimecode, "en", "", hello),
          text(K::bulletList, "", "- point")},
         {.url = QStringLiteral("https://m/en.ogg"),
          .durationMs = 4000,
          .transcript = QStringLiteral("Hello world"),
          .timeCodes = 3,
          .language = QStringLiteral("en"),
          .languages = {QStringLiteral("en")}}},
        {"unset original flag on the primary reads as original; false as not",
         {file("pt", "https://m/pt.ogg", false)},
         {text(K::bulletList, "pt", "- item")},
         {.url = QStringLiteral("https://m/pt.ogg"),
          .durationMs = 4000,
          .transcript = QStringLiteral("- item"),
          .language = QStringLiteral("pt"),
          .languages = {QStringLiteral("pt")},
          .original = false}},
    };
    for (const CollapseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CollapsedContent got = MessageContentCollapse::collapse(c.audio, c.texts);
        const CollapseExpected& e = c.expected;
        ASSERT_EQ(got.audio.has_value(), e.audio);
        if (got.audio) {
            EXPECT_EQ(got.audio->url, e.url);
            EXPECT_EQ(got.audio->streamingUrl, e.streamingUrl);
            EXPECT_EQ(got.audio->durationMs, e.durationMs);
            EXPECT_FALSE(got.audio->id.has_value());
        }
        EXPECT_EQ(got.transcript, e.transcript);
        EXPECT_EQ(got.timeCodes.size(), e.timeCodes);
        EXPECT_EQ(got.aiSummary, e.aiSummary);
        EXPECT_EQ(got.language, e.language);
        EXPECT_EQ(got.availableLanguages, e.languages);
        EXPECT_EQ(got.isOriginalLanguage, e.original);
    }
}

TEST(MessageContentCollapse, FileWinsTheWaveformAndFormat)
{
    AudioEntry translated = file("en", "https://m/en-dub.ogg", false);
    translated.format = QStringLiteral("mp3");
    AudioEntry live = stream("en", "https://m/en.m3u8");
    live.waveformPercentages = {1.0};
    const CollapsedContent got = MessageContentCollapse::collapse({live, translated}, {});
    ASSERT_TRUE(got.audio.has_value());
    EXPECT_EQ(got.audio->format, QStringLiteral("mp3"));
    EXPECT_EQ(got.audio->waveformPercentages, (QList<double>{0.25, 0.75}));
    EXPECT_FALSE(got.isOriginalLanguage);
}

} // namespace
} // namespace ondrel

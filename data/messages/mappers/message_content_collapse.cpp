#include "data/messages/mappers/message_content_collapse.h"

#include "domain/messages/message_text.h"

namespace ondrel {

namespace {

const AudioEntry* primaryAudio(const QList<AudioEntry>& audio)
{
    for (const AudioEntry& entry : audio) {
        if (entry.isOriginalAudio == true && !entry.streaming) {
            return &entry;
        }
    }
    for (const AudioEntry& entry : audio) {
        if (!entry.streaming) {
            return &entry;
        }
    }
    return audio.isEmpty() ? nullptr : &audio.first();
}

std::optional<QString> languageOf(const AudioEntry* primary, const QList<TextEntry>& texts)
{
    if (primary && !primary->languageId.isEmpty()) {
        return primary->languageId;
    }
    for (const TextEntry& entry : texts) {
        if (entry.kind == TextEntryKind::transcriptWithTimecode ||
            entry.kind == TextEntryKind::transcript) {
            return entry.languageId;
        }
    }
    if (!texts.isEmpty()) {
        return texts.first().languageId;
    }
    return std::nullopt;
}

// An absent language matches nothing.
bool inLanguage(const QString& languageId, const std::optional<QString>& language)
{
    return language && languageId == *language;
}

const TextEntry* firstText(const QList<TextEntry>& texts, TextEntryKind kind,
                           const std::optional<QString>& language)
{
    for (const TextEntry& entry : texts) {
        if (entry.kind == kind && inLanguage(entry.languageId, language)) {
            return &entry;
        }
    }
    return nullptr;
}

MessageAudio audioFrom(const AudioEntry& base)
{
    return MessageAudio{.durationMs = base.durationMs,
                        .waveformPercentages = base.waveformPercentages,
                        .format = base.format};
}

std::optional<MessageAudio> collapseAudio(const QList<AudioEntry>& audio, const AudioEntry* primary,
                                          const std::optional<QString>& language)
{
    if (!primary) {
        return std::nullopt;
    }
    const AudioEntry* file = nullptr;
    const AudioEntry* stream = nullptr;
    for (const AudioEntry& entry : audio) {
        if (!inLanguage(entry.languageId, language)) {
            continue;
        }
        if (!entry.streaming && !file) {
            file = &entry;
        }
        if (entry.streaming && !stream) {
            stream = &entry;
        }
    }
    if (file || stream) {
        MessageAudio result = audioFrom(file ? *file : *stream);
        if (file) {
            result.url = file->url;
        }
        if (stream) {
            result.streamingUrl = stream->url;
        }
        return result;
    }
    MessageAudio result = audioFrom(*primary);
    (primary->streaming ? result.streamingUrl : result.url) = primary->url;
    return result;
}

std::optional<QString> transcriptFor(const QList<TextEntry>& texts,
                                     const std::optional<QString>& language)
{
    const TextEntry* timed = firstText(texts, TextEntryKind::transcriptWithTimecode, language);
    if (timed && !timed->timecodes.isEmpty()) {
        return MessageContentCollapse::joinTimecodes(timed->timecodes);
    }
    const TextEntry* plain = firstText(texts, TextEntryKind::transcript, language);
    if (plain && !plain->value.isEmpty()) {
        return plain->value;
    }
    for (const TextEntry& entry : texts) {
        if (!entry.value.isEmpty()) {
            return entry.value;
        }
    }
    return std::nullopt;
}

QStringList languagesOffered(const std::optional<QString>& language, const QList<AudioEntry>& audio,
                             const QList<TextEntry>& texts)
{
    QStringList languages;
    const auto add = [&languages](const QString& id) {
        if (!id.isEmpty() && !languages.contains(id)) {
            languages.append(id);
        }
    };
    if (language) {
        add(*language);
    }
    for (const AudioEntry& entry : audio) {
        add(entry.languageId);
    }
    for (const TextEntry& entry : texts) {
        add(entry.languageId);
    }
    return languages;
}

} // namespace

CollapsedContent MessageContentCollapse::collapse(const QList<AudioEntry>& audio,
                                                  const QList<TextEntry>& texts)
{
    const AudioEntry* primary = primaryAudio(audio);
    const std::optional<QString> language = languageOf(primary, texts);
    const TextEntry* timed = firstText(texts, TextEntryKind::transcriptWithTimecode, language);
    const TextEntry* summary = firstText(texts, TextEntryKind::summary, language);
    CollapsedContent content{
        .audio = collapseAudio(audio, primary, language),
        .transcript = transcriptFor(texts, language),
        .timeCodes = timed ? timed->timecodes : QList<TranscriptionTimeCodes>{},
        .aiSummary = summary ? std::optional<QString>(summary->value) : std::nullopt,
        .language = language,
        .availableLanguages = languagesOffered(language, audio, texts),
        .isOriginalLanguage = primary ? primary->isOriginalAudio.value_or(true) : true,
    };
    return content;
}

QString MessageContentCollapse::joinTimecodes(const QList<TranscriptionTimeCodes>& timecodes)
{
    QStringList pieces;
    for (const TranscriptionTimeCodes& code : timecodes) {
        if (code.words) {
            pieces.append(message_text::trimmed(*code.words));
        }
    }
    return pieces.join(QLatin1Char(' '));
}

} // namespace ondrel

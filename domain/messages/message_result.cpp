#include "domain/messages/message_result.h"

namespace ondrel {

namespace {

std::optional<QString> tidy(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.left(1).toUpper() + trimmed.mid(1);
}

} // namespace

TranslatedMessageInfo TranslatedMessageInfo::fromMessage(const Message& m)
{
    TranslatedMessageInfo info{
        .messageId = m.messageId,
        .aiSummary = tidy(m.aiSummary),
        .transcript = tidy(m.defaultTranscription()),
        .durationMs = m.durationMs,
        .timeCodes = m.timeCodes,
        .language = m.language,
        .isOriginalLanguage = m.isOriginalLanguage,
    };
    if (m.audio) {
        info.audioId = m.audio->id;
        info.playableUrl = m.audio->playableUrl().value_or(QString());
        info.isStreaming = m.audio->isStreaming();
        info.waveform = m.audio->waveformPercentages;
        if (m.audio->durationMs > 0) {
            info.durationMs = m.audio->durationMs;
        }
    }
    return info;
}

} // namespace ondrel

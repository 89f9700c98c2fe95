#include "domain/messages/message_result.h"

#include "domain/core/string_extensions.h"
#include "domain/messages/message_text.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// Trimmed, first letter capitalised; absent stays absent.
std::optional<QString> tidy(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    return message_text::capitalizeFirstLetter(message_text::trimmed(*text));
}

QList<RawTimeCode> rawCodesOf(const QList<TranscriptionTimeCodes>& codes)
{
    QList<RawTimeCode> raw;
    raw.reserve(codes.size());
    for (const TranscriptionTimeCodes& code : codes) {
        raw.append(RawTimeCode::of(code));
    }
    return raw;
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// The rules shared by a message and a forwarded copy.
TranslatedMessageInfo renditionOf(const std::optional<MessageAudio>& audio,
                                  const std::optional<QString>& aiSummary,
                                  const std::optional<QString>& transcript, qint64 durationMs,
                                  QList<RawTimeCode> rawTimecodes,
                                  const std::optional<QString>& language, bool isOriginalLanguage)
{
    TranslatedMessageInfo info{
        .audioUrl = audio ? audio->playableUrl().value_or(QString()) : QString(),
        .aiSummary = tidy(aiSummary),
        .durationMs = audio ? audio->durationMs : durationMs,
        .waveformPercentages = audio ? audio->waveformPercentages : QList<double>{},
        .rawTimecodes = std::move(rawTimecodes),
        .transcription = tidy(transcript),
        .isStreaming = audio && audio->isStreaming(),
        .languageId = language.value_or(QString()),
        .isOriginalLanguage = isOriginalLanguage,
    };
    return info;
}

} // namespace

TranslatedMessageInfo TranslatedMessageInfo::fromMessage(const Message& m)
{
    TranslatedMessageInfo info =
        renditionOf(m.audio, m.aiSummary, m.transcript, m.durationMs, rawCodesOf(m.timeCodes),
                    m.language, m.isOriginalLanguage);
    info.audioId = m.messageId;
    info.audioFileId = m.audio ? m.audio->id : std::nullopt;
    return info;
}

TranslatedMessageInfo TranslatedMessageInfo::fromSharedMessage(const SharedMessage& m)
{
    TranslatedMessageInfo info = renditionOf(m.audio, m.aiSummary, m.transcript, m.durationMs,
                                             m.rawTimeCodes, m.language, m.isOriginalLanguage);
    info.audioId = QString();
    return info;
}

TranslatedMessageInfo TranslatedMessageInfo::applyOverride(const MessageLanguageTranscript& o) const
{
    TranslatedMessageInfo info = *this;
    if (o.audio) {
        const std::optional<QString> playable = o.audio->playableUrl();
        info.audioUrl = hasText(playable) ? *playable : audioUrl;
        info.isStreaming = o.audio->isStreaming();
        info.durationMs = o.audio->durationMs;
        info.waveformPercentages = o.audio->waveformPercentages;
        info.audioId = audioId.value_or(QString()) + QLatin1Char('_') + o.language;
        info.audioFileId = o.audio->id;
    }
    info.transcription = o.transcript;
    info.aiSummary = o.aiSummary;
    info.rawTimecodes = rawCodesOf(o.rawTimeCodes);
    info.languageId = o.language;
    info.isOriginalLanguage = o.isOriginalLanguage;
    return info;
}

std::optional<QString> TranslatedMessageInfo::renderTranscription() const
{
    if (transcription) {
        return message_text::toFormatHttpIfLink(
            message_text::capitalizeFirstLetter(*transcription));
    }
    if (rawTimecodes.isEmpty()) {
        return std::nullopt;
    }
    QStringList pieces;
    for (qsizetype i = 0; i < rawTimecodes.size(); ++i) {
        if (!rawTimecodes[i].words) {
            continue;
        }
        QString words = *rawTimecodes[i].words;
        if (i == 0) {
            words = message_text::capitalizeFirstLetter(message_text::trimmedStart(words));
        }
        pieces.append(message_text::trimmed(words));
    }
    return message_text::toFormatHttpIfLink(pieces.join(QLatin1Char(' ')));
}

std::optional<QString> TranslatedMessageInfo::renderAiSummary() const
{
    if (!aiSummary) {
        return std::nullopt;
    }
    return removeNewLines(message_text::capitalizeFirstLetter(*aiSummary));
}

std::optional<QString> TranslatedMessageInfo::summaryOrTranscription() const
{
    if (aiSummary) {
        return aiSummary;
    }
    if (!transcription) {
        return std::nullopt;
    }
    return message_text::leftWithoutSplitting(*transcription, 50);
}

bool TranslatedMessageInfo::isEmpty() const
{
    return !transcription || message_text::trimmed(*transcription).isEmpty();
}

Result<QList<TranscriptionTimeCodes>> TranslatedMessageInfo::transcriptionTimecodes() const
{
    QList<TranscriptionTimeCodes> codes;
    codes.reserve(rawTimecodes.size());
    for (const RawTimeCode& raw : rawTimecodes) {
        Result<json::Json> map = json::parse(raw.json);
        if (!map) {
            return failure(map.error());
        }
        Result<TranscriptionTimeCodes> code = TranscriptionTimeCodes::fromJson(*map);
        if (!code) {
            return failure(code.error());
        }
        codes.append(std::move(*code));
    }
    return codes;
}

} // namespace ondrel

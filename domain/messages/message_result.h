#pragma once

#include "domain/messages/message.h"
#include "domain/messages/message_side_records.h"
#include "domain/messages/shared_message.h"

namespace ondrel {

// One rendition of a message as screens and the player show it: one language, the audio to
// play with its duration and waveform, the transcription and the AI summary. Built from a
// message or a forwarded copy, optionally replaced by the message read in another language.
struct TranslatedMessageInfo
{
    // The address to play; empty when there is no audio.
    QString audioUrl = {};
    std::optional<QString> aiSummary = {};
    qint64 durationMs = 0;
    QList<double> waveformPercentages = {};
    // The word timings as they came ("words", "startMs", "endMs").
    QList<RawTimeCode> rawTimecodes = {};
    std::optional<QString> transcription = {};
    // `audioUrl` is a stream (the audio has no file yet).
    bool isStreaming = false;
    // Empty when unknown.
    QString languageId = {};
    bool isOriginalLanguage = true;
    // The key of this rendition's audio in the player's cache and diagnostics: the message id,
    // "<message id>_<language>" for a translation that brings its own audio, empty for a
    // forwarded copy.
    std::optional<QString> audioId = {};
    // The service's id of the audio, with which the player asks for a signed file address.
    std::optional<QString> audioFileId = {};

    // The summary and transcript trimmed with their first letter capitalised; the audio's
    // duration, or the message's without audio.
    static TranslatedMessageInfo fromMessage(const Message& message);
    static TranslatedMessageInfo fromSharedMessage(const SharedMessage& message);
    // The texts, time codes and language of `reading` as they are (absent ones too); its audio
    // when it brings one, else this value's.
    TranslatedMessageInfo applyOverride(const MessageLanguageTranscript& reading) const;

    // The transcription with a capital first letter, else the text of the time codes; a leading
    // "Http" is written "http".
    std::optional<QString> renderTranscription() const;
    // Capitalised, on one line.
    std::optional<QString> renderAiSummary() const;
    // The summary, else at most the first 50 UTF-16 units of the transcription (49 when the cut
    // would split a surrogate pair).
    std::optional<QString> summaryOrTranscription() const;
    // No transcription, or only white space.
    bool isEmpty() const;
    // The time codes read as records; fails on a code whose "startMs" or "endMs" is no number.
    Result<QList<TranscriptionTimeCodes>> transcriptionTimecodes() const;

    bool operator==(const TranslatedMessageInfo&) const = default;
};

// One message in a search result group.
struct MessageResult
{
    QString groupId = {};
    Message message = {};
    TranslatedMessageInfo translated = {};

    bool operator==(const MessageResult&) const = default;
};

} // namespace ondrel

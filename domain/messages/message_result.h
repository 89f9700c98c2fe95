#pragma once

#include "domain/messages/message.h"

namespace ondrel {

// What of a message is readable and playable in the current language.
struct TranslatedMessageInfo
{
    QString messageId = {};
    std::optional<QString> audioId = {};
    // Empty when nothing can be played.
    QString playableUrl = {};
    bool isStreaming = false;
    std::optional<QString> aiSummary = {};
    std::optional<QString> transcript = {};
    qint64 durationMs = 0;
    QList<double> waveform = {};
    QList<TranscriptionTimeCodes> timeCodes = {};
    std::optional<QString> language = {};
    bool isOriginalLanguage = true;

    // The summary and transcript trimmed with their first letter capitalised; the duration of the
    // audio when it has one, else the message's.
    static TranslatedMessageInfo fromMessage(const Message& message);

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

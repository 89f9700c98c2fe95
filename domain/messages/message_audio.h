#pragma once

#include "domain/core/json_utils.h"

#include <QList>

namespace ondrel {

// The audio part of a message.
struct MessageAudio
{
    std::optional<QString> id = {};
    // The finished audio file.
    std::optional<QString> url = {};
    // The live (HLS) stream while the message is still streaming.
    std::optional<QString> streamingUrl = {};
    qint64 durationMs = 0;
    QList<double> waveformPercentages = {};
    std::optional<QString> format = {};

    // The file when there is one, else the stream (which may be absent).
    std::optional<QString> playableUrl() const;
    // No file yet, but a stream.
    bool isStreaming() const;

    bool operator==(const MessageAudio&) const = default;
    json::Json toJson() const;
    static Result<MessageAudio> fromJson(const json::Json& value);
};

} // namespace ondrel

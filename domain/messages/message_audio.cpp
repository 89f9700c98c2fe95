#include "domain/messages/message_audio.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

Result<double> real(const json::Json& value)
{
    if (!value.is_number()) {
        return failure(OndrelError{.message = QStringLiteral("element is not a number"),
                                   .type = OndrelErrorType::known});
    }
    return value.get<double>();
}

bool isPresent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

std::optional<QString> MessageAudio::playableUrl() const
{
    return isPresent(url) ? url : streamingUrl;
}

bool MessageAudio::isStreaming() const
{
    return !isPresent(url) && isPresent(streamingUrl);
}

json::Json MessageAudio::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "url", url);
    json::put(out, "streamingUrl", streamingUrl);
    json::put(out, "durationMs", durationMs);
    json::Json waveform = json::Json::array();
    for (double level : waveformPercentages) {
        waveform.push_back(level);
    }
    json::put(out, "waveformPercentages", waveform);
    json::put(out, "format", format);
    return out;
}

Result<MessageAudio> MessageAudio::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MessageAudio"));
    MessageAudio audio{
        .id = r.optString("id"),
        .url = r.optString("url"),
        .streamingUrl = r.optString("streamingUrl"),
        .durationMs = r.optInteger("durationMs").value_or(0),
        .waveformPercentages = r.recordList<double>("waveformPercentages", &real),
        .format = r.optString("format"),
    };
    return r.finish(std::move(audio));
}

} // namespace ondrel

#pragma once

#include "platform/async/stream.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <expected>
#include <qcoro/qcorotask.h>

namespace ondrel::audio {

// A failure the native side answered: its code and message.
struct ChannelFailure
{
    QString code = {};
    QString message = {};
};

// The answer of a native method: its value, or the native side's failure.
using ChannelAnswer = std::expected<QVariant, ChannelFailure>;

// The two channels of a native live Opus player: methods ("open", "play", "pause", "stop",
// "seek", "setSpeed") and its events (maps of "processing", "positionMs", "bufferedMs" and
// "ended"). This platform has no native side for them; the backend over them is never chosen
// here (core/live_stream_backend).
class LiveOpusChannel
{
public:
    static constexpr char kMethodChannel[] = "com.ondrel.audioservice/live_opus";
    static constexpr char kEventChannel[] = "com.ondrel.audioservice/live_opus_events";

    virtual ~LiveOpusChannel() = default;

    virtual QCoro::Task<ChannelAnswer> invoke(QString method, QVariantMap arguments) = 0;
    // Each event, or the text of an error on the event channel.
    virtual Stream<std::expected<QVariant, QString>> events() = 0;
};

} // namespace ondrel::audio

#pragma once

#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/interfaces/audio_player_interface.h"
#include "audio_service/platform_interface/live_opus_channel.h"

#include <functional>
#include <memory>
#include <set>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The engines a platform can play live Opus streams with.
enum class LiveStreamBackend { justAudioOpus, nativeOpus, mediaKitOpus, unsupported };

// "LiveStreamBackend.mediaKitOpus", ...
QString toString(LiveStreamBackend backend);

// The live backend of this platform: the libmpv one.
LiveStreamBackend currentLiveStreamBackend();
// The formats the main player allows with `backend`: Opus only where a backend plays it.
std::set<PlaybackFormat> playbackFormatsFor(LiveStreamBackend backend);

// Makes the live backend, once, at the first live Opus stream.
using LivePlayerFactory = std::function<QCoro::Task<Result<PlayerBackendHandle>>()>;
// `nativeChannel`: the channels of a native live Opus player, where a platform has one (this one
// has none, and never chooses that backend).
LivePlayerFactory liveFactoryFor(LiveStreamBackend backend, MpvPlayer::Options engine, Clock& clock,
                                 std::shared_ptr<LiveOpusChannel> nativeChannel = nullptr);

} // namespace ondrel::audio

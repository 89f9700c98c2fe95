#pragma once

#include "audio_service/models/audio_source.h"
#include "audio_service/models/player_state.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <set>

namespace ondrel::audio {

// The contract of a player of messages: the main player and each of its backends. Failures are
// PlayerException values (audio_failure.h).
class AudioPlayerInterface
{
public:
    virtual ~AudioPlayerInterface() = default;

    // Loads `source` at `initialPosition`; answers the source's duration when known at once.
    virtual QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) = 0;
    virtual QCoro::Task<VoidResult> play() = 0;
    virtual QCoro::Task<VoidResult> pause() = 0;
    virtual QCoro::Task<VoidResult> stop() = 0;
    virtual QCoro::Task<VoidResult> seek(Duration position) = 0;
    virtual QCoro::Task<VoidResult> seekBeforePlayback(Duration position) = 0;
    virtual QCoro::Task<VoidResult> setSpeed(double speed) = 0;
    virtual QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) = 0;
    virtual QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed) = 0;

    virtual PlayerState state() const = 0;
    virtual Stream<PlayerState> stateStream() const = 0;
    virtual Duration position() const = 0;
    virtual Stream<Duration> positionStream() const = 0;
    virtual Duration duration() const = 0;
    virtual Stream<Duration> durationStream() const = 0;
    virtual Duration bufferedPosition() const = 0;
    virtual Stream<Duration> bufferedPositionStream() const = 0;
    virtual double speed() const = 0;
    virtual Stream<double> speedStream() const = 0;
    virtual AudioSourcePtr audioSource() const = 0;

    virtual bool isExpectedPrePlayIdleState() const = 0;
    virtual bool isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const = 0;
};

// The one main player of the app: routes each source to the backend that plays it and follows
// the live edge of a recording still being made.
class MainAudioPlayer : public AudioPlayerInterface
{
public:
    virtual QCoro::Task<VoidResult> setFollowLive(bool followLive) = 0;
    virtual const std::set<PlaybackFormat>& supportedFormats() const = 0;
};

} // namespace ondrel::audio

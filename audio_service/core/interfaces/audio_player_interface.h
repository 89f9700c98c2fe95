#pragma once

#include "audio_service/models/audio_source.h"
#include "audio_service/models/live_playback.h"
#include "audio_service/models/player_state.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <memory>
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

// A backend behind the main player: also tells when its live stream has ended.
class PlayerBackend : public AudioPlayerInterface
{
public:
    // Turns true once the live stream of the loaded source has really ended.
    virtual Stream<bool> liveStreamEndedStream() const = 0;
    // The class name its log lines and the main player's name it by ("JustAudioPlayer").
    virtual QString backendName() const = 0;
};

// A backend handed out by a coroutine (a bare shared_ptr inside the Result of a QCoro task does
// not compile with this standard library).
struct PlayerBackendHandle
{
    std::shared_ptr<PlayerBackend> player;
};

// The one main player of the app: routes each source to the backend that plays it and follows
// the live edge of a recording still being made.
class MainAudioPlayer : public AudioPlayerInterface
{
public:
    virtual QCoro::Task<VoidResult> setFollowLive(bool followLive) = 0;
    // Fails, changing nothing, when a policy has a problem.
    virtual QCoro::Task<VoidResult> setLivePlaybackConfig(LivePlaybackConfig config) = 0;
    virtual LivePlaybackState livePlaybackState() const = 0;
    virtual Stream<LivePlaybackState> livePlaybackStateStream() const = 0;
    virtual const std::set<PlaybackFormat>& supportedFormats() const = 0;
};

} // namespace ondrel::audio

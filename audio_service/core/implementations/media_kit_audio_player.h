#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/interfaces/audio_player_interface.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The live backend of this platform: live Opus streams over HTTP on the libmpv engine, tuned for
// live input (playback waits only 0.3 s when data runs dry), and told the stream has really
// ended when the demuxer reaches the end of its input. Logs under "MediaKitAudioPlayer".
class MediaKitAudioPlayer final : public PlayerBackend
{
public:
    // How long an open waits for a first sign of the stream before it counts as opened.
    static constexpr std::chrono::seconds kOpenSignalWait{8};

    static Result<std::shared_ptr<MediaKitAudioPlayer>> create(MpvPlayer::Options engine,
                                                               Clock& clock);

    MediaKitAudioPlayer(std::unique_ptr<MpvPlayer> engine, Clock& clock);
    ~MediaKitAudioPlayer() override;

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) override;
    QCoro::Task<VoidResult> play() override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop() override;
    QCoro::Task<VoidResult> seek(Duration position) override;
    QCoro::Task<VoidResult> seekBeforePlayback(Duration position) override;
    QCoro::Task<VoidResult> setSpeed(double speed) override;
    QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) override;
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed) override;

    PlayerState state() const override { return m_state.value(); }
    Stream<PlayerState> stateStream() const override { return m_state.stream(); }
    Duration position() const override { return m_position.value(); }
    Stream<Duration> positionStream() const override { return m_position.stream(); }
    Duration duration() const override { return m_duration.value(); }
    Stream<Duration> durationStream() const override { return m_duration.stream(); }
    Duration bufferedPosition() const override { return m_buffered.value(); }
    Stream<Duration> bufferedPositionStream() const override { return m_buffered.stream(); }
    double speed() const override { return m_speed.value(); }
    Stream<double> speedStream() const override { return m_speed.stream(); }
    AudioSourcePtr audioSource() const override { return m_audioSource.value(); }
    bool isExpectedPrePlayIdleState() const override { return false; }
    bool isSpuriousEarlyPlaybackComplete(Duration) const override { return false; }
    Stream<bool> liveStreamEndedStream() const override { return m_ended.stream(); }
    QString backendName() const override { return QStringLiteral("MediaKitAudioPlayer"); }

    // Whether a "demuxer-cache-state" value says the demuxer reached the end of its input: a
    // JSON object whose "eof" is true. Anything else (another JSON value, not JSON) is false.
    static bool demuxerReachedEnd(const QString& cacheState);

    const MpvPlayer& engine() const { return *m_engine; }

private:
    VoidResult tune();
    void wireEngine();
    QCoro::Task<VoidResult> open(QUrl url, std::optional<Duration> initialPosition);
    QCoro::Task<VoidResult> load();
    void emitState(std::optional<ProcessingState> forced = std::nullopt);

    std::unique_ptr<MpvPlayer> m_engine;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("MediaKitAudioPlayer")};
    std::vector<Subscription> m_subscriptions;
    BehaviorSubject<PlayerState> m_state{PlayerState{}};
    BehaviorSubject<Duration> m_position{Duration::zero()};
    BehaviorSubject<Duration> m_duration{Duration::zero()};
    BehaviorSubject<Duration> m_buffered{Duration::zero()};
    BehaviorSubject<bool> m_ended{false};
    BehaviorSubject<double> m_speed{1.0};
    BehaviorSubject<AudioSourcePtr> m_audioSource{AudioSourcePtr()};
    bool m_playing = false;
    // The current source is open in the engine.
    bool m_loaded = false;
    // A seek asked while nothing was open, used by the next load.
    std::optional<Duration> m_pendingSeek;
    bool m_buffering = false;
    bool m_completed = false;
};

} // namespace ondrel::audio

#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/interfaces/audio_player_interface.h"
#include "audio_service/platform_interface/live_opus_channel.h"

#include <memory>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// A live backend over a native live Opus player's channels. This platform has no native side for
// them, so it is never chosen here; it mirrors the libmpv live backend. Logs under
// "NativeOpusAudioPlayer".
class NativeOpusAudioPlayer final : public PlayerBackend
{
public:
    static constexpr std::chrono::seconds kOpenWait{8};

    NativeOpusAudioPlayer(std::shared_ptr<LiveOpusChannel> channel, Clock& clock);
    ~NativeOpusAudioPlayer() override;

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
    QString backendName() const override { return QStringLiteral("NativeOpusAudioPlayer"); }

private:
    void onEvent(const QVariant& event);
    void emitState();
    QCoro::Task<VoidResult> send(QString method, QVariantMap arguments = {});

    std::shared_ptr<LiveOpusChannel> m_channel;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("NativeOpusAudioPlayer")};
    Subscription m_events;
    BehaviorSubject<PlayerState> m_state{PlayerState{}};
    BehaviorSubject<Duration> m_position{Duration::zero()};
    BehaviorSubject<Duration> m_duration{Duration::zero()};
    BehaviorSubject<Duration> m_buffered{Duration::zero()};
    BehaviorSubject<bool> m_ended{false};
    BehaviorSubject<double> m_speed{1.0};
    BehaviorSubject<AudioSourcePtr> m_audioSource{AudioSourcePtr()};
    bool m_playing = false;
    ProcessingState m_processing = ProcessingState::idle;
};

} // namespace ondrel::audio

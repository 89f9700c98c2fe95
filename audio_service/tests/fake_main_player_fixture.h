#pragma once

// The main player is a later part of the package; until it exists the facade's tests drive this
// stand-in, which records what it was asked and plays nothing.

#include "audio_service/core/interfaces/audio_player_interface.h"

#include <QStringList>
#include <memory>

namespace ondrel::audio::testing {

class FakeMainPlayer final : public MainAudioPlayer
{
public:
    explicit FakeMainPlayer(std::shared_ptr<QStringList> events = std::make_shared<QStringList>())
        : m_events(std::move(events))
    {}

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration>, bool, bool) override
    {
        m_events->append(QStringLiteral("player load ") + source->kindName());
        loaded = source;
        co_return std::optional<Duration>(std::chrono::seconds(12));
    }
    QCoro::Task<VoidResult> play() override { co_return record(QStringLiteral("player play")); }
    QCoro::Task<VoidResult> pause() override
    {
        setPlaying(false);
        co_return record(QStringLiteral("player pause"));
    }
    QCoro::Task<VoidResult> stop() override
    {
        setPlaying(false);
        co_return record(QStringLiteral("player stop"));
    }
    QCoro::Task<VoidResult> seek(Duration position) override
    {
        m_position.add(position);
        co_return record(QStringLiteral("player seek"));
    }
    QCoro::Task<VoidResult> seekBeforePlayback(Duration) override
    {
        co_return record(QStringLiteral("player seekBeforePlayback"));
    }
    QCoro::Task<VoidResult> setSpeed(double speed) override
    {
        m_speed.add(speed);
        co_return record(QStringLiteral("player speed"));
    }
    QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) override
    {
        m_events->append(
            QStringLiteral("player playFrom %1ms x%2").arg(position.count() / 1000).arg(speed));
        setPlaying(true);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double) override
    {
        co_return record(QStringLiteral("player prepareSpeed"));
    }
    QCoro::Task<VoidResult> setFollowLive(bool followLive) override
    {
        co_return record(QStringLiteral("player followLive ") +
                         (followLive ? QStringLiteral("true") : QStringLiteral("false")));
    }
    QCoro::Task<VoidResult> setLivePlaybackConfig(LivePlaybackConfig config) override
    {
        liveConfig = config;
        co_return record(QStringLiteral("player liveConfig"));
    }
    LivePlaybackState livePlaybackState() const override { return m_liveState.value(); }
    Stream<LivePlaybackState> livePlaybackStateStream() const override
    {
        return m_liveState.stream();
    }
    const std::set<PlaybackFormat>& supportedFormats() const override { return m_formats; }

    PlayerState state() const override { return m_state.value(); }
    Stream<PlayerState> stateStream() const override { return m_state.stream(); }
    Duration position() const override { return m_position.value(); }
    Stream<Duration> positionStream() const override { return m_position.stream(); }
    Duration duration() const override { return std::chrono::seconds(12); }
    Stream<Duration> durationStream() const override { return m_position.stream(); }
    Duration bufferedPosition() const override { return Duration::zero(); }
    Stream<Duration> bufferedPositionStream() const override { return m_position.stream(); }
    double speed() const override { return m_speed.value(); }
    Stream<double> speedStream() const override { return m_speed.stream(); }
    AudioSourcePtr audioSource() const override { return loaded; }
    bool isExpectedPrePlayIdleState() const override { return false; }
    bool isSpuriousEarlyPlaybackComplete(Duration) const override { return false; }

    void setPlaying(bool playing)
    {
        m_state.add(PlayerState{.playing = playing, .processingState = ProcessingState::ready});
    }
    void setState(PlayerState state) { m_state.add(state); }

    AudioSourcePtr loaded;
    std::optional<LivePlaybackConfig> liveConfig;

private:
    VoidResult record(const QString& event)
    {
        m_events->append(event);
        return std::nullopt;
    }

    std::shared_ptr<QStringList> m_events;
    std::set<PlaybackFormat> m_formats{PlaybackFormat::mp3, PlaybackFormat::hls,
                                       PlaybackFormat::opus};
    BehaviorSubject<PlayerState> m_state{PlayerState{}};
    BehaviorSubject<Duration> m_position{Duration::zero()};
    BehaviorSubject<double> m_speed{1.0};
    BehaviorSubject<LivePlaybackState> m_liveState{LivePlaybackState{}};
};

} // namespace ondrel::audio::testing

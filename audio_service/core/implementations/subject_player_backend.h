#pragma once

#include "audio_service/core/interfaces/audio_player_interface.h"

namespace ondrel::audio {

// A backend that publishes what it plays through subjects: it feeds them from its engine, and the
// main player reads and listens through the accessors here. The subjects outlive the backend's
// own members, so nothing its engine reports while going away lands in a destroyed subject.
class SubjectPlayerBackend : public PlayerBackend
{
public:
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

protected:
    explicit SubjectPlayerBackend(PlayerState initialState = PlayerState{})
        : m_state(std::move(initialState))
    {}

    BehaviorSubject<PlayerState> m_state;
    BehaviorSubject<Duration> m_position{Duration::zero()};
    BehaviorSubject<Duration> m_duration{Duration::zero()};
    BehaviorSubject<Duration> m_buffered{Duration::zero()};
    BehaviorSubject<double> m_speed{1.0};
    BehaviorSubject<AudioSourcePtr> m_audioSource{AudioSourcePtr()};
};

// A live backend: its idle state before the first play and an early end are always real, it
// says when the stream has really ended, and it plays from a loaded state by seeking (when past
// the start), then setting a changed speed, then playing; a failed seek or speed change does not
// stop the play.
class LiveSubjectPlayerBackend : public SubjectPlayerBackend
{
public:
    // Seeks only past the start: the stream opens at its start anyway.
    QCoro::Task<VoidResult> seekBeforePlayback(Duration position) override;
    QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) override;
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed) override;

    bool isExpectedPrePlayIdleState() const override { return false; }
    bool isSpuriousEarlyPlaybackComplete(Duration) const override { return false; }
    Stream<bool> liveStreamEndedStream() const override { return m_ended.stream(); }

protected:
    BehaviorSubject<bool> m_ended{false};
};

} // namespace ondrel::audio

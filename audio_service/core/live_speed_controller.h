#pragma once

#include "audio_service/models/live_playback.h"

#include <deque>
#include <optional>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// Decides, sample by sample, at which speed the active backend plays a live source so that the
// listener closes in on the live edge without running dry: faster while far behind, easing down
// to 1 on approach, a little below 1 inside the target lag while following live, never above the
// cap. Pure computation over its inputs and the clock's monotonic time.
class LiveSpeedController
{
public:
    explicit LiveSpeedController(Clock& clock) : m_clock(clock) {}

    // A new source (none for a finished file): drops the lag history and the ended flag.
    void start(std::optional<LiveStreamKind> kind);
    // One sample of the active backend: the live edge (buffered position for Opus, duration for
    // HLS) and the position. Ignored while no live source is loaded.
    void onSample(Duration edge, Duration position);
    void setRequestedSpeed(double speed);
    void setFollowLive(bool followLive);
    void setConfig(LivePlaybackConfig config);
    void setEnded(bool ended);

    const LivePlaybackState& state() const { return m_state; }
    bool followLive() const { return m_followLive; }
    bool ended() const { return m_ended; }
    const LivePlaybackConfig& config() const { return m_config; }

    // The excess lag over which the speed eases from `speed` down to 1: the policy's landing
    // distance, or the lag that braking at 0.5 per second consumes plus a second, if longer.
    static Duration landingDistanceFor(const LivePlaybackPolicy& policy, double speed);

private:
    void update(bool reset);
    Duration targetLag(Duration now, const LivePlaybackPolicy& policy);
    double desiredSpeed(std::optional<double> cap, double excessSeconds,
                        const LivePlaybackPolicy& policy) const;

    Clock& m_clock;
    LivePlaybackConfig m_config;
    std::optional<LiveStreamKind> m_kind;
    bool m_followLive = false;
    double m_requestedSpeed = 1.0;
    bool m_ended = false;
    std::optional<Duration> m_lag;
    // The largest edge seen since `start`.
    std::optional<Duration> m_lastEdge;
    bool m_live = false;
    // The rate-limited speed.
    double m_smoothedSpeed = 1.0;
    std::optional<Duration> m_lastUpdateAt;
    // When the edge grew.
    std::deque<Duration> m_edgeArrivals;
    LivePlaybackState m_state;
};

} // namespace ondrel::audio

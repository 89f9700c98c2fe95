#include "audio_service/core/live_speed_controller.h"

#include "platform/async/clock.h"

#include <algorithm>
#include <cmath>

namespace ondrel::audio {

namespace {

double secondsOf(Duration duration)
{
    return double(duration.count()) / 1e6;
}

} // namespace

void LiveSpeedController::start(std::optional<LiveStreamKind> kind)
{
    m_kind = kind;
    m_lag.reset();
    m_lastEdge.reset();
    m_lastUpdateAt.reset();
    m_live = false;
    m_ended = false;
    m_edgeArrivals.clear();
    update(true);
}

void LiveSpeedController::onSample(Duration edge, Duration position)
{
    if (!m_kind) {
        return;
    }
    const Duration now = m_clock.elapsed();
    if (!m_lastEdge || edge > *m_lastEdge) {
        if (edge > Duration::zero()) {
            m_edgeArrivals.push_back(now);
        }
        m_lastEdge = edge;
    }
    m_lag = edge > position ? edge - position : Duration::zero();
    update(false);
}

void LiveSpeedController::setRequestedSpeed(double speed)
{
    if (speed == m_requestedSpeed) {
        return;
    }
    m_requestedSpeed = speed;
    update(true);
}

void LiveSpeedController::setFollowLive(bool followLive)
{
    m_followLive = followLive;
    update(false);
}

void LiveSpeedController::setConfig(LivePlaybackConfig config)
{
    m_config = std::move(config);
    update(false);
}

void LiveSpeedController::setEnded(bool ended)
{
    if (ended == m_ended) {
        return;
    }
    m_ended = ended;
    update(false);
}

Duration LiveSpeedController::landingDistanceFor(const LivePlaybackPolicy& policy, double speed)
{
    const double excessSpeed = std::max(speed - 1.0, 0.0);
    const Duration braking(std::llround(excessSpeed * excessSpeed * 1e6));
    return std::max(policy.landingDistance, braking + std::chrono::seconds(1));
}

Duration LiveSpeedController::targetLag(Duration now, const LivePlaybackPolicy& policy)
{
    // Old arrivals leave the window, but two always stay so that a gap can still be measured.
    while (m_edgeArrivals.size() > 2 && now - m_edgeArrivals.front() > policy.gapWindow) {
        m_edgeArrivals.pop_front();
    }
    Duration largestGap = Duration::zero();
    for (std::size_t i = 1; i < m_edgeArrivals.size(); ++i) {
        largestGap = std::max(largestGap, m_edgeArrivals[i] - m_edgeArrivals[i - 1]);
    }
    if (!m_edgeArrivals.empty()) {
        // Data that stops arriving widens the gap, which slows playback before it runs dry.
        largestGap = std::max(largestGap, now - m_edgeArrivals.back());
    }
    const Duration target = largestGap + policy.targetLagMargin;
    return std::min(std::max(target, policy.minTargetLag), policy.maxTargetLag);
}

double LiveSpeedController::desiredSpeed(std::optional<double> cap, double excessSeconds,
                                         const LivePlaybackPolicy& policy) const
{
    if (m_requestedSpeed < 1.0) {
        return m_requestedSpeed;
    }
    const double speed = cap && *cap < m_requestedSpeed ? *cap : m_requestedSpeed;
    const double fraction =
        std::clamp(excessSeconds / secondsOf(landingDistanceFor(policy, speed)), 0.0, 1.0);
    const double ramp = 1.0 + (speed - 1.0) * fraction;
    if (!m_followLive) {
        return ramp;
    }
    const double trim =
        std::clamp(1.0 + policy.trimGain * excessSeconds, policy.minTrimSpeed, policy.maxTrimSpeed);
    if (excessSeconds <= 0) {
        return trim; // inside the target lag: slow down to rebuild the safety margin
    }
    return std::max(ramp, trim);
}

void LiveSpeedController::update(bool reset)
{
    if (!m_kind || !m_lag) {
        m_smoothedSpeed = m_requestedSpeed;
        m_state = LivePlaybackState{.kind = m_kind,
                                    .followLive = m_followLive,
                                    .ended = m_ended,
                                    .requestedSpeed = m_requestedSpeed,
                                    .effectiveSpeed = m_requestedSpeed,
                                    .reason = LiveSpeedReason::requested};
        return;
    }
    const LivePlaybackPolicy& policy = m_config.policyFor(*m_kind);
    const Duration now = m_clock.elapsed();
    const Duration target = targetLag(now, policy);
    const Duration excess = *m_lag - target;

    if (m_ended) {
        m_live = false;
    } else if (m_live) {
        m_live = excess <= policy.liveExitMargin;
    } else {
        m_live = excess <= policy.liveEnterMargin;
    }

    const bool steering = !m_ended && (m_followLive || policy.steersWithoutFollowLive);
    const std::optional<double> cap = steering ? policy.maxSpeed : std::nullopt;
    double desired = steering ? desiredSpeed(cap, secondsOf(excess), policy) : m_requestedSpeed;
    if (cap && desired > *cap) {
        desired = *cap;
    }

    if (reset || !m_lastUpdateAt) {
        m_smoothedSpeed = desired;
    } else {
        const double step = secondsOf(now - *m_lastUpdateAt) * policy.maxSpeedChangePerSecond;
        m_smoothedSpeed = m_smoothedSpeed + std::clamp(desired - m_smoothedSpeed, -step, step);
    }
    m_lastUpdateAt = now;

    const double effective = std::abs(m_smoothedSpeed - m_requestedSpeed) < 0.005
                                 ? m_requestedSpeed
                                 : std::round(m_smoothedSpeed * 100.0) / 100.0;

    LiveSpeedReason reason = LiveSpeedReason::holdingBack;
    if (cap && m_requestedSpeed > *cap && effective >= *cap - 0.005) {
        reason = LiveSpeedReason::cappedByMaxSpeed;
    } else if (effective == m_requestedSpeed) {
        reason = LiveSpeedReason::requested;
    } else if (effective > m_requestedSpeed) {
        reason = LiveSpeedReason::catchingUp;
    } else if (m_requestedSpeed > 1.0 && effective >= 1.0) {
        reason = LiveSpeedReason::landing;
    }

    m_state = LivePlaybackState{.kind = m_kind,
                                .followLive = m_followLive,
                                .lag = m_lag,
                                .targetLag = target,
                                .live = m_live,
                                .ended = m_ended,
                                .requestedSpeed = m_requestedSpeed,
                                .effectiveSpeed = effective,
                                .reason = reason};
}

} // namespace ondrel::audio

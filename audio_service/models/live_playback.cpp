#include "audio_service/models/live_playback.h"

#include "audio_service/audio_log.h"

#include <cmath>
#include <cstdlib>

namespace ondrel::audio {

using std::chrono::milliseconds;
using std::chrono::seconds;

QString toString(LiveStreamKind kind)
{
    return QStringLiteral("LiveStreamKind.") + nameOf(kind);
}

QString nameOf(LiveStreamKind kind)
{
    return kind == LiveStreamKind::hls ? QStringLiteral("hls") : QStringLiteral("opus");
}

QString toString(LiveSpeedReason reason)
{
    switch (reason) {
    case LiveSpeedReason::requested:
        return QStringLiteral("LiveSpeedReason.requested");
    case LiveSpeedReason::landing:
        return QStringLiteral("LiveSpeedReason.landing");
    case LiveSpeedReason::catchingUp:
        return QStringLiteral("LiveSpeedReason.catchingUp");
    case LiveSpeedReason::holdingBack:
        return QStringLiteral("LiveSpeedReason.holdingBack");
    case LiveSpeedReason::cappedByMaxSpeed:
        return QStringLiteral("LiveSpeedReason.cappedByMaxSpeed");
    }
    return {};
}

LivePlaybackPolicy LivePlaybackPolicy::defaultOpus()
{
    return LivePlaybackPolicy{.minTargetLag = milliseconds(500),
                              .maxTargetLag = seconds(3),
                              .targetLagMargin = milliseconds(250),
                              .landingDistance = seconds(3),
                              .liveEnterMargin = milliseconds(500),
                              .liveExitMargin = seconds(2),
                              .steersWithoutFollowLive = true};
}

LivePlaybackPolicy LivePlaybackPolicy::defaultHls()
{
    return LivePlaybackPolicy{.minTargetLag = seconds(2),
                              .maxTargetLag = seconds(12),
                              .targetLagMargin = seconds(1),
                              .landingDistance = seconds(5),
                              .liveEnterMargin = seconds(1),
                              .liveExitMargin = seconds(5),
                              .steersWithoutFollowLive = false};
}

std::optional<QString> LivePlaybackPolicy::problem() const
{
    if (minTargetLag < Duration::zero()) {
        return QStringLiteral("minTargetLag must not be negative");
    }
    if (maxTargetLag < minTargetLag) {
        return QStringLiteral("maxTargetLag must not be below minTargetLag");
    }
    if (landingDistance <= Duration::zero()) {
        return QStringLiteral("landingDistance must be positive");
    }
    if (liveExitMargin < liveEnterMargin) {
        return QStringLiteral("liveExitMargin must not be below liveEnterMargin");
    }
    if (maxSpeed && *maxSpeed <= 0) {
        return QStringLiteral("maxSpeed must be positive");
    }
    return std::nullopt;
}

LivePlaybackPolicy LivePlaybackPolicy::copyWith(const Changes& changes) const
{
    LivePlaybackPolicy copy = *this;
    copy.maxSpeed = pick(changes.maxSpeed, maxSpeed);
    copy.steersWithoutFollowLive = pick(changes.steersWithoutFollowLive, steersWithoutFollowLive);
    return copy;
}

QString durationText(Duration duration)
{
    const bool negative = duration < Duration::zero();
    const qint64 micros = std::llabs(duration.count());
    const qint64 hours = micros / 3'600'000'000LL;
    const qint64 minutes = micros / 60'000'000LL % 60;
    const qint64 secs = micros / 1'000'000LL % 60;
    const qint64 fraction = micros % 1'000'000LL;
    return (negative ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1:%2:%3.%4")
               .arg(hours)
               .arg(minutes, 2, 10, QLatin1Char('0'))
               .arg(secs, 2, 10, QLatin1Char('0'))
               .arg(fraction, 6, 10, QLatin1Char('0'));
}

namespace {

QString optionalDurationText(const std::optional<Duration>& duration)
{
    return duration ? durationText(*duration) : QStringLiteral("null");
}

} // namespace

QString toString(const LivePlaybackState& state)
{
    return QStringLiteral("LivePlaybackState(") +
           (state.kind ? toString(*state.kind) : QStringLiteral("null")) +
           QStringLiteral(", follow: ") + flagText(state.followLive) + QStringLiteral(", live: ") +
           flagText(state.live) + QStringLiteral(", ended: ") + flagText(state.ended) +
           QStringLiteral(", lag: ") + optionalDurationText(state.lag) +
           QStringLiteral(", target: ") + optionalDurationText(state.targetLag) +
           QStringLiteral(", requested: ") + speedText(state.requestedSpeed) +
           QStringLiteral(", effective: ") + speedText(state.effectiveSpeed) +
           QStringLiteral(", ") + toString(state.reason) + QStringLiteral(")");
}

QString toString(const LivePlaybackPolicy& policy)
{
    const QString dash = QString(QChar(0x2013));
    return QStringLiteral("LivePlaybackPolicy(target: ") + durationText(policy.minTargetLag) +
           dash + durationText(policy.maxTargetLag) + QStringLiteral(" +") +
           durationText(policy.targetLagMargin) + QStringLiteral(" over ") +
           durationText(policy.gapWindow) + QStringLiteral(", landing: ") +
           durationText(policy.landingDistance) + QStringLiteral(", trim: ") +
           speedText(policy.minTrimSpeed) + dash + speedText(policy.maxTrimSpeed) +
           QStringLiteral(", live: +") + durationText(policy.liveEnterMargin) +
           QStringLiteral("/+") + durationText(policy.liveExitMargin) +
           QStringLiteral(", maxSpeed: ") +
           (policy.maxSpeed ? speedText(*policy.maxSpeed) : QStringLiteral("null")) +
           QStringLiteral(", steersWithoutFollowLive: ") +
           flagText(policy.steersWithoutFollowLive) + QStringLiteral(")");
}

QString toString(const LivePlaybackConfig& config)
{
    return QStringLiteral("LivePlaybackConfig(opus: ") + toString(config.opus) +
           QStringLiteral(", hls: ") + toString(config.hls) + QStringLiteral(")");
}

} // namespace ondrel::audio

#pragma once

#include "audio_service/models/player_state.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <optional>

namespace ondrel::audio {

// The kind of a live source: a live Opus stream on the live backend, or the HLS playlist of a
// message still being recorded on the progressive backend. A finished file has no kind.
enum class LiveStreamKind { opus, hls };

// Why the speed the backend plays at differs from the one the user asked for.
enum class LiveSpeedReason { requested, landing, catchingUp, holdingBack, cappedByMaxSpeed };

// "LiveStreamKind.opus", "LiveSpeedReason.landing", ...
QString toString(LiveStreamKind kind);
QString toString(LiveSpeedReason reason);
// "opus", "hls".
QString nameOf(LiveStreamKind kind);

// How the speed follows the live edge for one kind of source.
struct LivePlaybackPolicy
{
    Duration minTargetLag = Duration::zero();
    Duration maxTargetLag = Duration::zero();
    // Added to the largest arrival gap to give the target lag.
    Duration targetLagMargin = Duration::zero();
    // How far back arrival gaps count.
    Duration gapWindow = std::chrono::seconds(10);
    // The excess lag over which the speed eases from the requested one down to 1 (at least).
    Duration landingDistance = Duration::zero();
    double minTrimSpeed = 0.98;
    double maxTrimSpeed = 1.02;
    // Speed change per second of excess lag while following live.
    double trimGain = 0.02;
    // The most the speed may change per second of clock time.
    double maxSpeedChangePerSecond = 0.5;
    // Excess lag at or below which playback becomes live, and above which it stops being live.
    Duration liveEnterMargin = Duration::zero();
    Duration liveExitMargin = Duration::zero();
    // Cap on the steered speed; none: no cap.
    std::optional<double> maxSpeed = std::nullopt;
    bool steersWithoutFollowLive = false;

    static LivePlaybackPolicy defaultOpus();
    static LivePlaybackPolicy defaultHls();

    // The first validation problem, if any ("maxSpeed must be positive").
    std::optional<QString> problem() const;

    struct Changes
    {
        std::optional<Wrapped<double>> maxSpeed = std::nullopt;
        std::optional<bool> steersWithoutFollowLive = std::nullopt;
    };
    LivePlaybackPolicy copyWith(const Changes& changes) const;

    bool operator==(const LivePlaybackPolicy&) const = default;
};

// The live tuning of the main player: one policy per kind.
struct LivePlaybackConfig
{
    LivePlaybackPolicy opus = LivePlaybackPolicy::defaultOpus();
    LivePlaybackPolicy hls = LivePlaybackPolicy::defaultHls();

    const LivePlaybackPolicy& policyFor(LiveStreamKind kind) const
    {
        return kind == LiveStreamKind::hls ? hls : opus;
    }

    bool operator==(const LivePlaybackConfig&) const = default;
};

// Where playback stands against the live edge, and the speeds that follow from it.
struct LivePlaybackState
{
    std::optional<LiveStreamKind> kind = std::nullopt;
    bool followLive = false;
    // Edge minus position at the last sample; none before the first sample.
    std::optional<Duration> lag = std::nullopt;
    std::optional<Duration> targetLag = std::nullopt;
    bool live = false;
    bool ended = false;
    double requestedSpeed = 1.0;
    double effectiveSpeed = 1.0;
    LiveSpeedReason reason = LiveSpeedReason::requested;

    bool operator==(const LivePlaybackState&) const = default;
};

// The text forms of the log lines: "LivePlaybackState(LiveStreamKind.opus, follow: true, ...)".
QString toString(const LivePlaybackState& state);
QString toString(const LivePlaybackPolicy& policy);
QString toString(const LivePlaybackConfig& config);
// "0:00:02.500000".
QString durationText(Duration duration);

} // namespace ondrel::audio

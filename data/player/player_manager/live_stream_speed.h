#pragma once

#include "audio_service/models/live_playback.h"
#include "domain/core/audio_speed.h"
#include "domain/core/enum_table.h"
#include "domain/messages/message.h"
#include "platform/async/stream.h"

#include <optional>
#include <utility>

namespace ondrel {

class Clock;

// Why live playback runs slower than the listener's chosen speed.
enum class LiveSpeedNoticeKind { restricted, catchingUp, caughtUp };
inline constexpr EnumTable<LiveSpeedNoticeKind, 3> kLiveSpeedNoticeKindNames{{
    {LiveSpeedNoticeKind::restricted, "restricted"},
    {LiveSpeedNoticeKind::catchingUp, "catchingUp"},
    {LiveSpeedNoticeKind::caughtUp, "caughtUp"},
}};
// "LiveSpeedNoticeKind.restricted".
QString toString(LiveSpeedNoticeKind kind);

struct LiveSpeedNotice
{
    LiveSpeedNoticeKind kind = LiveSpeedNoticeKind::caughtUp;
    // What playback runs at, in steps of 0.25, at least 1.
    double speed = 1.0;

    // Shown only while playback runs slower than the chosen speed.
    bool isVisibleAt(AudioSpeed chosen) const { return audioSpeedValue(chosen) > speed; }
    bool operator==(const LiveSpeedNotice&) const = default;
};

namespace live_speed {

inline constexpr double kMaxHlsRecordingSpeed = 2.0;
inline constexpr std::chrono::seconds kStillRecordingFor{120};

// What the main player steers by: the defaults without steering while no recording plays; for
// a recording, both kinds steer, HLS capped at the override (2x at most, 2x without one).
audio::LivePlaybackConfig livePlaybackConfigFor(bool playingRecording,
                                                std::optional<double> speedOverride);
// The configuration while no recording plays (made once).
const audio::LivePlaybackConfig& notSteering();
std::optional<LiveSpeedNotice> liveStreamSpeedNotice(const audio::LivePlaybackState& state,
                                                     bool playingRecording, bool waiting);
// Whether the media controls' speed lags the live speed by 0.1 or more (the player's own speed
// takes no part).
bool needsMediaSessionSpeedUpdate(bool playing, bool waiting, const audio::LivePlaybackState& state,
                                  double playerSpeed, double mediaControlsSpeed);

using Growth = std::pair<audio::Duration, audio::Duration>;
// Consecutive durations where the earlier is above zero and below the later.
Stream<Growth> streamGrowthOf(Stream<audio::Duration> durations);
// Whether a message still records: true while its stored status says so (inprogress, paused) or
// its duration keeps growing, until 120 s after the last such sign; false at once when its status
// says it ended. Repeats are passed on once.
Stream<bool> watchStillRecording(Stream<std::optional<Message>> stored, Stream<Growth> growth,
                                 Clock& clock);

} // namespace live_speed

} // namespace ondrel

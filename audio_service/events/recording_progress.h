#pragma once

#include "audio_service/models/player_state.h"

namespace ondrel::audio {

// The recorder's progress after each capture chunk (not the capture chunk itself, which is
// capture::RecordingProgress).
struct RecordingProgress
{
    // Capture time of the take when the chunk arrived; paused spans are not counted.
    Duration duration = Duration::zero();
    // The chunk's current level.
    double amplitude = 0;
    bool isFinal = false;

    bool operator==(const RecordingProgress&) const = default;
};

} // namespace ondrel::audio

#pragma once

#include <QString>
#include <chrono>

namespace ondrel::audio {

// Positions and lengths of the players, in microseconds.
using Duration = std::chrono::microseconds;

enum class ProcessingState { idle, loading, buffering, ready, completed };

// "ProcessingState.idle", ...
QString toString(ProcessingState state);

struct PlayerState
{
    // Playback wanted or running.
    bool playing = false;
    ProcessingState processingState = ProcessingState::idle;

    bool operator==(const PlayerState&) const = default;
};

// The formats a player can play.
enum class PlaybackFormat { mp3, hls, opus };

// The codec of a recording; this system records Opus only.
enum class AudioCodec { opus = 1 };

} // namespace ondrel::audio

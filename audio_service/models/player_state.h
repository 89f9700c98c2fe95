#pragma once

#include <QString>
#include <QStringView>
#include <chrono>
#include <optional>

namespace ondrel::audio {

// Positions and lengths of the players, in microseconds.
using Duration = std::chrono::microseconds;

enum class ProcessingState { idle, loading, buffering, ready, completed };

// "ProcessingState.idle", ...
QString toString(ProcessingState state);
// The value a bare name stands for ("ready"); none for a name outside the enum.
std::optional<ProcessingState> processingStateFromText(QStringView text);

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

#pragma once

#include "audio_service/models/player_state.h"
#include "data/player/player_manager/background_handler.h"

#include <optional>

namespace ondrel {

class Clock;

namespace audio {
class CoreAudioService;
}

// Turns the main player's state into the media controls' playback state.
class AudioServiceStateConverter
{
public:
    struct Values
    {
        std::optional<audio::Duration> bufferedPosition = {};
        std::optional<bool> playing = {};
        std::optional<audio::Duration> position = {};
        std::optional<audio::ProcessingState> state = {};
    };

    explicit AudioServiceStateConverter(audio::CoreAudioService& audio) : m_audio(audio) {}

    // Values not given are read from the main player.
    MediaPlaybackState convert(Values values, Clock& clock) const;

private:
    audio::CoreAudioService& m_audio;
};

} // namespace ondrel

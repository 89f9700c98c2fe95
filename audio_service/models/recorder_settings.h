#pragma once

#include "audio_service/models/player_state.h"

namespace ondrel::audio {

// What a take is recorded as. The capture format itself is fixed (16-bit mono PCM at 48 kHz),
// so the capture path reads none of these.
struct RecorderSettings
{
    int sampleRate = 48000;
    AudioCodec codec = AudioCodec::opus;
    bool streamed = true;

    bool operator==(const RecorderSettings&) const = default;
};

// The recorder settings of this platform; never absent, never failing.
struct AudioFile
{
    static RecorderSettings getRecorderSettings() { return RecorderSettings{}; }
};

} // namespace ondrel::audio

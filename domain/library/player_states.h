#pragma once

#include "domain/core/enum_table.h"

namespace ondrel {

// What the play button shows.
enum class PlayButtonState { play, pause };
inline constexpr EnumTable<PlayButtonState, 2> kPlayButtonStateNames{{
    {PlayButtonState::play, "play"},
    {PlayButtonState::pause, "pause"},
}};

// What the player reports for the selected message.
enum class MessageState { playing, paused, buffering, noAudio, error };
inline constexpr EnumTable<MessageState, 5> kMessageStateNames{{
    {MessageState::playing, "playing"},
    {MessageState::paused, "paused"},
    {MessageState::buffering, "buffering"},
    {MessageState::noAudio, "noAudio"},
    {MessageState::error, "error"},
}};

// Text-to-speech reading.
enum class TtsState { playing, paused, stopped, completed, error };
inline constexpr EnumTable<TtsState, 5> kTtsStateNames{{
    {TtsState::playing, "playing"},
    {TtsState::paused, "paused"},
    {TtsState::stopped, "stopped"},
    {TtsState::completed, "completed"},
    {TtsState::error, "error"},
}};

} // namespace ondrel

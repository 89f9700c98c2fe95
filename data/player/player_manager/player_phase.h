#pragma once

#include "audio_service/models/player_state.h"
#include "domain/messages/message.h"

#include <optional>
#include <variant>

namespace ondrel {

// What the play button offers.
enum class PlayButtonState { play, pause };
enum class MessageState { initializing, buffering, playing, paused, noAudio, error };

// "PlayButtonState.play", "MessageState.noAudio", ...
QString toString(PlayButtonState state);
QString toString(MessageState state);

// The play button and message state that screens show.
struct PlayerManagerState
{
    PlayButtonState playButtonState = PlayButtonState::play;
    MessageState messageState = MessageState::initializing;
    // The main player reports playing.
    bool playing = false;
    // The main player is loading or buffering.
    bool buffering = false;
    // Set by the first user pause while a source is chosen; never set back.
    bool isPaused = false;

    struct Changes
    {
        std::optional<PlayButtonState> playButtonState = {};
        std::optional<MessageState> messageState = {};
        std::optional<bool> playing = {};
        std::optional<bool> buffering = {};
        std::optional<bool> isPaused = {};
    };
    PlayerManagerState copyWith(const Changes& changes) const;

    bool operator==(const PlayerManagerState&) const = default;
};

// No message selected and no wait running.
struct PlayerClosed
{
    bool operator==(const PlayerClosed&) const = default;
};

// The player is on a message.
struct PlayerOnMessage
{
    Message message = {};

    bool operator==(const PlayerOnMessage&) const = default;
};

// The waiting room for the next message.
struct PlayerWaiting
{
    std::optional<Message> lastMessage = {};
    audio::Duration position = {};
    bool held = false;
    bool live = false;
    std::optional<QString> sharedConversationId = {};

    bool operator==(const PlayerWaiting&) const = default;
};

using PlayerPhase = std::variant<PlayerClosed, PlayerOnMessage, PlayerWaiting>;

// The message of a `PlayerOnMessage`, none for the other phases.
std::optional<Message> messageOf(const PlayerPhase& phase);
inline bool isWaiting(const PlayerPhase& phase)
{
    return std::holds_alternative<PlayerWaiting>(phase);
}

} // namespace ondrel

#include "data/player/player_manager/player_phase.h"

#include "domain/core/wrapped.h"

namespace ondrel {

QString toString(PlayButtonState state)
{
    return state == PlayButtonState::play ? QStringLiteral("PlayButtonState.play")
                                          : QStringLiteral("PlayButtonState.pause");
}

QString toString(MessageState state)
{
    switch (state) {
    case MessageState::initializing:
        return QStringLiteral("MessageState.initializing");
    case MessageState::buffering:
        return QStringLiteral("MessageState.buffering");
    case MessageState::playing:
        return QStringLiteral("MessageState.playing");
    case MessageState::paused:
        return QStringLiteral("MessageState.paused");
    case MessageState::noAudio:
        return QStringLiteral("MessageState.noAudio");
    case MessageState::error:
        return QStringLiteral("MessageState.error");
    }
    return {};
}

PlayerManagerState PlayerManagerState::copyWith(const Changes& c) const
{
    PlayerManagerState copy = *this;
    copy.playButtonState = pick(c.playButtonState, playButtonState);
    copy.messageState = pick(c.messageState, messageState);
    copy.playing = pick(c.playing, playing);
    copy.buffering = pick(c.buffering, buffering);
    copy.isPaused = pick(c.isPaused, isPaused);
    return copy;
}

std::optional<Message> messageOf(const PlayerPhase& phase)
{
    if (const auto* on = std::get_if<PlayerOnMessage>(&phase)) {
        return on->message;
    }
    return std::nullopt;
}

} // namespace ondrel

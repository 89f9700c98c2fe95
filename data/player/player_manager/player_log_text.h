#pragma once

#include "audio_service/models/player_state.h"

#include <QString>
#include <chrono>

namespace ondrel::player_text {

// How the player's log lines and analytics write durations and flags.
inline qint64 msOf(audio::Duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The first 8 characters of an id (all of a shorter one).
inline QString shortId(const QString& id)
{
    return id.left(8);
}

} // namespace ondrel::player_text

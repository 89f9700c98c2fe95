#pragma once

#include "audio_service/models/player_state.h"
#include "domain/core/audio_speed.h"
#include "domain/messages/message.h"
#include "platform/async/clock.h"

#include <QSet>
#include <QStringList>
#include <optional>

namespace ondrel {

class LiveScope;
struct MessageListEntry;

// What the live mode controller reads of live playback: whether the live queue waits, is set
// aside, which live message plays and which are still to come.
struct LivePlaybackStatus
{
    bool isWaiting = false;
    bool isSetAside = false;
    double speed = 1.1;
    std::optional<QString> messageId = {};
    std::optional<QString> conversationId = {};
    QStringList queuedIds = {};
    // The selected recording is more than 6 s behind its edge.
    bool behindLiveEdge = false;
    bool hasEarlier = false;

    LivePlaybackStatus withBehindLiveEdge(bool behind) const
    {
        LivePlaybackStatus copy = *this;
        copy.behindLiveEdge = behind;
        return copy;
    }
    bool operator==(const LivePlaybackStatus&) const = default;
};

namespace live_playback {

inline constexpr std::chrono::seconds kBehindLiveEdge{6};
inline constexpr std::chrono::minutes kJoinWindow{30};
inline constexpr double kMinLiveSpeed = 1.1;

// A recording in progress whose edge (the longer of the player's duration and the message's own)
// is more than 6 s ahead of the position.
bool isBehindLiveEdge(const std::optional<Message>& message, audio::Duration playerDuration,
                      audio::Duration position);
// Live messages never play slower than 1.1x; a faster choice plays as chosen.
double liveSpeedFor(AudioSpeed speed);
// The recordings in progress of the scope's conversations that began in the 30 minutes before
// `now` (`now` itself excluded).
QSet<QString> liveRecordingsToJoin(const QList<MessageListEntry>& entries, const LiveScope& scope,
                                   SysTime now);

} // namespace live_playback

} // namespace ondrel

#include "data/player/player_manager/live_playback_status.h"

#include "domain/conversations/live_scope.h"
#include "domain/messages/message_side_records.h"

#include <algorithm>

namespace ondrel::live_playback {

bool isBehindLiveEdge(const std::optional<Message>& message, audio::Duration playerDuration,
                      audio::Duration position)
{
    if (!message || message->status != MessageStatus::inprogress) {
        return false;
    }
    const audio::Duration own = std::chrono::milliseconds(message->durationMs);
    const audio::Duration edge = std::max(playerDuration, own);
    return edge - position > audio::Duration(kBehindLiveEdge);
}

double liveSpeedFor(AudioSpeed speed)
{
    return std::max(audioSpeedValue(speed), kMinLiveSpeed);
}

QSet<QString> liveRecordingsToJoin(const QList<MessageListEntry>& entries, const LiveScope& scope,
                                   SysTime now)
{
    const qint64 nowMs =
        std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const qint64 from = nowMs - std::chrono::milliseconds(kJoinWindow).count();
    QSet<QString> out;
    for (const MessageListEntry& entry : entries) {
        if (entry.messageTs >= from && entry.messageTs < nowMs &&
            scope.conversationIds().contains(entry.conversationId)) {
            out.insert(entry.messageId);
        }
    }
    return out;
}

} // namespace ondrel::live_playback

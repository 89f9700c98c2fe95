#pragma once

#include "domain/conversations/live_scope.h"
#include "domain/library/playlist.h"
#include "domain/messages/message.h"
#include "platform/async/stream.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace ondrel {

// A message a queue may hold: neither canceled nor deleted.
inline bool isPlayableInQueue(const Message& message)
{
    return message.status != MessageStatus::canceled && message.status != MessageStatus::deleted;
}

// What a play queue plays, one record per kind; `currentMessageId` names the message the queue
// starts on (the kinds that do not name one leave it none).
struct SingleMessagePlayQueueData
{
    std::optional<QString> currentMessageId = {};
};

struct UnseenMessagesInConversationPlayQueueData
{
    std::optional<QString> currentMessageId = {};
    QString conversationId = {};
    // The channel sequence of the conversation's seen line.
    qint64 seenSeq = 0;
    QString currentUserId = {};
    // This conversation's messages already played to their end.
    QSet<QString> completedMessageIds = {};
};

struct NotifiedMessagesInConversationPlayQueueData
{
    std::optional<QString> currentMessageId = {};
    QString conversationId = {};
};

struct NotifiedWorkspacePlayQueueData
{
    std::optional<QString> currentMessageId = {};
    QString workspaceId = {};
};

struct AllNotifiedPlayQueueData
{
    std::optional<QString> currentMessageId = {};
};

struct CatchUpPlayQueueData
{
    std::optional<QString> currentMessageId = {};
    QString conversationId = {};
    // The listen-later label.
    QString labelId = {};
};

struct DiscussionPlayQueueData
{
    // The same id as `messageId`.
    std::optional<QString> currentMessageId = {};
    QString messageId = {};
};

struct PlaylistPlayQueueData
{
    std::optional<QString> currentMessageId = {};
    Playlist playlist = {};
    bool onlyNotified = false;
};

// Live mode: the monitored conversations' messages recorded at or after `sinceMs`, the recordings
// in progress to join, and notified messages recorded at or after `notifiedSinceMs`; never the
// user's own, never the excluded ones.
struct LivePlayQueueData
{
    std::optional<QString> currentMessageId = {};
    // The scope's current value and its changes.
    std::shared_ptr<BehaviorSubject<LiveScope>> scope = {};
    // Milliseconds since the epoch.
    qint64 sinceMs = 0;
    QString userId = {};
    QSet<QString> joinIds = {};
    QSet<QString> excludedIds = {};
    qint64 notifiedSinceMs = 0;
};

using PlayQueueData =
    std::variant<SingleMessagePlayQueueData, UnseenMessagesInConversationPlayQueueData,
                 NotifiedMessagesInConversationPlayQueueData, NotifiedWorkspacePlayQueueData,
                 AllNotifiedPlayQueueData, CatchUpPlayQueueData, DiscussionPlayQueueData,
                 PlaylistPlayQueueData, LivePlayQueueData>;

// "single-message", "unseen-messages-in-conversation", ... (analytics).
QString playQueueType(const PlayQueueData& data);
std::optional<QString> currentMessageIdOf(const PlayQueueData& data);

} // namespace ondrel

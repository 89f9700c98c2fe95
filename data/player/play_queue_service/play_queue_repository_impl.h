#pragma once

#include "data/player/play_queue_service/play_queue_data.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace ondrel {

class LocalMessageDataSourceImpl;

// Lets through, of each batch of a source, only the messages that are new or changed since it
// last let them through: a message passes again only when one of its two update stamps or its
// reactions changed. Messages that could not be played in the first batch never pass unless they
// later carry reactions. One filter per source subscription.
class DistinctMessageFilter
{
public:
    explicit DistinctMessageFilter(QString tag);

    // The messages of `batch` to let through, in batch order (a later copy of an id in one batch
    // replaces the earlier one at its place).
    QList<Message> pass(const QList<Message>& batch);

private:
    QString m_tag;
    std::shared_ptr<OndrelLogger> m_log;
    QHash<QString, Message> m_emitted;
    QSet<QString> m_droppedAtFirstEmit;
    bool m_first = true;
};

// The candidate messages of each kind of play queue, read from the local message store as
// streams of batches (cold: each listen starts its own store watch and its own filter). Every
// stream but the single message's drops empty batches before they reach the queue.
class PlayQueueRepositoryImpl
{
public:
    using Batches = Stream<Result<QList<Message>>>;

    struct Deps
    {
        std::shared_ptr<LocalMessageDataSourceImpl> local;
        // Asks the service for a playlist's messages and stores them (they reach the queue through
        // the store); the message repository does not offer it yet. Empty: no search.
        std::function<QCoro::Task<void>(Playlist)> searchPlaylistMessages = {};
    };

    explicit PlayQueueRepositoryImpl(Deps deps);

    Batches playLive(QString userId, QSet<QString> joinIds,
                     std::shared_ptr<BehaviorSubject<LiveScope>> scope, qint64 notifiedSinceMs);
    Batches playAllNotified();
    Batches playPlaylist(Playlist playlist, bool onlyNotified);
    Batches playSingleMessage(QString messageId);
    Batches playWorkspace(QString workspaceId);
    Batches playUnseenMessagesForConversation(QString conversationId, qint64 seenSequence,
                                              QString currentUserId,
                                              QSet<QString> completedMessageIds);
    Batches playCatchUpMessagesForConversation(QString conversationId, QString labelId);
    Batches playNotifiedMessagesForConversation(QString conversationId);
    Batches playDiscussion(QString messageId);
    QCoro::Task<bool> hasNotifiedMessages(std::optional<QString> conversationId);

private:
    Deps m_deps;
};

} // namespace ondrel

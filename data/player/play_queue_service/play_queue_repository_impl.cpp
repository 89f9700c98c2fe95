#include "data/player/play_queue_service/play_queue_repository_impl.h"

#include "data/messages/store/local_message_data_source_impl.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <algorithm>

namespace ondrel {

namespace {

using Batch = Result<QList<Message>>;
using StoreBatch = Result<QList<MessagePtr>>;
using BatchSink = std::shared_ptr<detail::Sink<Batch>>;

bool sameReactions(const QList<UserReaction>& a, const QList<UserReaction>& b)
{
    return a == b;
}

QList<Message> valuesOf(const QList<MessagePtr>& messages)
{
    QList<Message> out;
    out.reserve(messages.size());
    for (const MessagePtr& message : messages) {
        if (message) {
            out.append(*message);
        }
    }
    return out;
}

// A store watch through a new filter: the filter lives as long as the one subscription.
PlayQueueRepositoryImpl::Batches filtered(Stream<StoreBatch> source, QString tag)
{
    return detail::makeStream<Batch>([source, tag](const BatchSink& sink) {
        auto filter = std::make_shared<DistinctMessageFilter>(tag);
        detail::pipe(source, sink, [filter](detail::Sink<Batch>& down, const StoreBatch& batch) {
            if (!batch) {
                down.deliver(Batch(std::unexpected(batch.error())));
                return;
            }
            down.deliver(Batch(filter->pass(valuesOf(*batch))));
        });
    });
}

PlayQueueRepositoryImpl::Batches dropEmpty(PlayQueueRepositoryImpl::Batches source)
{
    return source.where([](const Batch& batch) { return !batch || !batch->isEmpty(); });
}

Stream<StoreBatch> dropEmptyStore(Stream<StoreBatch> source)
{
    return source.where([](const StoreBatch& batch) { return !batch || !batch->isEmpty(); });
}

// Runs `action` each time the stream is listened to.
PlayQueueRepositoryImpl::Batches onListen(PlayQueueRepositoryImpl::Batches source,
                                          std::function<void()> action)
{
    return detail::makeStream<Batch>([source, action](const BatchSink& sink) {
        detail::pipe(source, sink,
                     [](detail::Sink<Batch>& down, const Batch& batch) { down.deliver(batch); });
        if (action) {
            action();
        }
    });
}

QCoro::Task<void> readOnce(std::shared_ptr<LocalMessageDataSourceImpl> local, QString messageId,
                           std::weak_ptr<detail::Sink<Batch>> weak)
{
    Result<std::optional<Message>> read = co_await local->read(messageId);
    auto sink = weak.lock();
    if (!sink) {
        co_return;
    }
    if (!read) {
        sink->deliver(Batch(std::unexpected(read.error())));
    } else {
        sink->deliver(Batch(*read ? QList<Message>{**read} : QList<Message>()));
    }
    sink->complete();
}

// The root of the thread of a stored message; nothing at all when it is not stored.
QCoro::Task<void> readRoot(std::shared_ptr<LocalMessageDataSourceImpl> local, QString messageId,
                           std::weak_ptr<detail::Sink<QString>> weak)
{
    Result<std::optional<Message>> read = co_await local->read(messageId);
    auto down = weak.lock();
    if (!down) {
        co_return;
    }
    if (read && *read) {
        const Message& message = **read;
        down->deliver(message.parentMessageId && !message.parentMessageId->isEmpty()
                          ? *message.parentMessageId
                          : message.messageId);
    } else {
        down->complete();
    }
}

} // namespace

// ---- the filter

DistinctMessageFilter::DistinctMessageFilter(QString tag)
    : m_tag(std::move(tag)),
      m_log(LoggerFactory::getLogger(QStringLiteral("CustomDistinctMergeTransformer ") + m_tag))
{}

QList<Message> DistinctMessageFilter::pass(const QList<Message>& batch)
{
    QList<Message> incoming;
    if (m_first) {
        m_first = false;
        for (const Message& message : batch) {
            if (isPlayableInQueue(message)) {
                incoming.append(message);
            } else {
                m_droppedAtFirstEmit.insert(message.messageId);
            }
        }
    } else {
        incoming = batch;
        m_log->d(QStringLiteral("[Queue] returning some deleted messages maybe"));
    }
    // A later copy of an id replaces the earlier one at the earlier one's place.
    QList<Message> collapsed;
    QHash<QString, qsizetype> positions;
    for (const Message& message : incoming) {
        const auto at = positions.constFind(message.messageId);
        if (at != positions.constEnd()) {
            collapsed[*at] = message;
        } else {
            positions.insert(message.messageId, collapsed.size());
            collapsed.append(message);
        }
    }
    QList<Message> out;
    for (const Message& message : collapsed) {
        const auto emitted = m_emitted.constFind(message.messageId);
        const bool seen = emitted != m_emitted.constEnd();
        const bool noEmittedYet = !seen && !m_droppedAtFirstEmit.contains(message.messageId);
        const bool changed = seen && (emitted->lastUpdatedAt != message.lastUpdatedAt ||
                                      emitted->clientUpdatedAt != message.clientUpdatedAt);
        const bool reactions = !sameReactions(
            seen ? emitted->reactionSummary : QList<UserReaction>(), message.reactionSummary);
        if (noEmittedYet || changed || reactions) {
            m_emitted.insert(message.messageId, message);
            out.append(message);
        }
    }
    if (!out.isEmpty()) {
        m_log->d(QStringLiteral("[Queue] Emitting ") + QString::number(out.size()) +
                 QStringLiteral(" messages"));
    }
    return out;
}

// ---- the sources

PlayQueueRepositoryImpl::PlayQueueRepositoryImpl(Deps deps) : m_deps(std::move(deps)) {}

PlayQueueRepositoryImpl::Batches
PlayQueueRepositoryImpl::playLive(QString userId, QSet<QString> joinIds,
                                  std::shared_ptr<BehaviorSubject<LiveScope>> scope,
                                  qint64 notifiedSinceMs)
{
    auto local = m_deps.local;
    const QStringList joins(joinIds.begin(), joinIds.end());
    // A new query (and a fresh filter) only when the conversation list changes.
    Stream<LiveScope> queries = detail::makeStream<LiveScope>(
        [scope](const std::shared_ptr<detail::Sink<LiveScope>>& sink) {
            auto last = std::make_shared<std::optional<LiveScope>>();
            detail::pipe(scope->stream(), sink,
                         [last](detail::Sink<LiveScope>& down, const LiveScope& value) {
                             if (*last && (*last)->sameQuery(value)) {
                                 return;
                             }
                             *last = value;
                             down.deliver(value);
                         });
        });
    return dropEmpty(queries.switchMap([local, userId, joins, notifiedSinceMs](const LiveScope& s) {
        return filtered(
            local->watchLiveMessages(s.conversationIds(), userId, joins,
                                     DateTime::fromMillisecondsSinceEpoch(notifiedSinceMs, true)),
            QStringLiteral("playLive"));
    }));
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playAllNotified()
{
    return dropEmpty(
        filtered(m_deps.local->watchAllNotified(std::nullopt), QStringLiteral("playAllNotified")));
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playPlaylist(Playlist playlist,
                                                                       bool onlyNotified)
{
    std::function<void()> search;
    if (m_deps.searchPlaylistMessages) {
        search = [find = m_deps.searchPlaylistMessages, playlist] {
            runDetached(find(playlist), QStringLiteral("searchPlaylistMessages"));
        };
    }
    if (playlist.isNotifiedPlaylist()) {
        return dropEmpty(onListen(filtered(m_deps.local->watchAllNotified(std::nullopt),
                                           QStringLiteral("playNotifiedPlaylist")),
                                  search));
    }
    return dropEmpty(onListen(filtered(m_deps.local->watchByLabels(playlist.labelIds, onlyNotified),
                                       QStringLiteral("playPlaylist")),
                              search));
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playSingleMessage(QString messageId)
{
    auto local = m_deps.local;
    return detail::makeStream<Batch>([local, messageId](const BatchSink& sink) {
        runDetached(readOnce(local, messageId, sink), QStringLiteral("playSingleMessage"));
    });
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playWorkspace(QString workspaceId)
{
    return dropEmpty(
        filtered(m_deps.local->watchByWorkspace(workspaceId), QStringLiteral("PlayWorkspace")));
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playUnseenMessagesForConversation(
    QString conversationId, qint64 seenSequence, QString currentUserId,
    QSet<QString> completedMessageIds)
{
    Stream<StoreBatch> unseen =
        m_deps.local->watchUnseenMessages(conversationId, currentUserId, seenSequence);
    if (!completedMessageIds.isEmpty()) {
        unseen = unseen.map([completedMessageIds](const StoreBatch& batch) {
            if (!batch) {
                return batch;
            }
            QList<MessagePtr> kept;
            for (const MessagePtr& message : *batch) {
                if (message && !completedMessageIds.contains(message->messageId)) {
                    kept.append(message);
                }
            }
            return StoreBatch(kept);
        });
    }
    return dropEmpty(
        filtered(dropEmptyStore(unseen), QStringLiteral("playUnseenMessagesForConversation")));
}

PlayQueueRepositoryImpl::Batches
PlayQueueRepositoryImpl::playCatchUpMessagesForConversation(QString conversationId, QString labelId)
{
    auto local = m_deps.local;
    // The latest of both: nothing until both answered, then every change of either.
    Stream<StoreBatch> combined = detail::makeStream<StoreBatch>(
        [local, conversationId, labelId](const std::shared_ptr<detail::Sink<StoreBatch>>& sink) {
            struct Latest
            {
                std::optional<StoreBatch> notified;
                std::optional<StoreBatch> labelled;
            };
            auto latest = std::make_shared<Latest>();
            std::weak_ptr<detail::Sink<StoreBatch>> weak = sink;
            const auto publish = [latest, conversationId, weak] {
                auto down = weak.lock();
                if (!down || !latest->notified || !latest->labelled) {
                    return;
                }
                if (!*latest->notified) {
                    down->deliver(*latest->notified);
                    return;
                }
                if (!*latest->labelled) {
                    down->deliver(*latest->labelled);
                    return;
                }
                QList<MessagePtr> out = **latest->notified;
                QHash<QString, qsizetype> positions;
                for (qsizetype i = 0; i < out.size(); ++i) {
                    positions.insert(out[i]->messageId, i);
                }
                for (const MessagePtr& message : **latest->labelled) {
                    if (!message || message->conversationId != conversationId) {
                        continue;
                    }
                    const auto at = positions.constFind(message->messageId);
                    if (at != positions.constEnd()) {
                        out[*at] = message;
                    } else {
                        positions.insert(message->messageId, out.size());
                        out.append(message);
                    }
                }
                down->deliver(StoreBatch(out));
            };
            sink->hold(
                std::make_shared<Subscription>(local->watchAllNotified(conversationId)
                                                   .listen([latest, publish](const StoreBatch& b) {
                                                       latest->notified = b;
                                                       publish();
                                                   })));
            sink->hold(std::make_shared<Subscription>(
                local->watchByLabels({labelId}).listen([latest, publish](const StoreBatch& b) {
                    latest->labelled = b;
                    publish();
                })));
        });
    return dropEmpty(
        filtered(dropEmptyStore(combined), QStringLiteral("playCatchUpMessagesForConversation")));
}

PlayQueueRepositoryImpl::Batches
PlayQueueRepositoryImpl::playNotifiedMessagesForConversation(QString conversationId)
{
    return dropEmpty(filtered(dropEmptyStore(m_deps.local->watchAllNotified(conversationId)),
                              QStringLiteral("playNotifiedMessagesForConversation")));
}

PlayQueueRepositoryImpl::Batches PlayQueueRepositoryImpl::playDiscussion(QString messageId)
{
    auto local = m_deps.local;
    // The message read once: its thread's root, or nothing at all when it is not stored.
    Stream<QString> roots = detail::makeStream<QString>(
        [local, messageId](const std::shared_ptr<detail::Sink<QString>>& sink) {
            runDetached(readRoot(local, messageId, sink), QStringLiteral("playDiscussion"));
        });
    return dropEmpty(roots.switchMap([local](const QString& root) {
               return filtered(local->watchDiscussionMessages(root),
                               QStringLiteral("PlayDiscussion"));
           }))
        .map([](const Batch& batch) {
            if (!batch) {
                return batch;
            }
            QList<Message> sorted = *batch;
            std::stable_sort(sorted.begin(), sorted.end(), [](const Message& a, const Message& b) {
                return a.messageTs < b.messageTs;
            });
            return Batch(sorted);
        });
}

QCoro::Task<bool>
PlayQueueRepositoryImpl::hasNotifiedMessages(std::optional<QString> conversationId)
{
    if (conversationId) {
        Result<QList<Message>> read = co_await m_deps.local->readAllNotified(conversationId);
        co_return read && !read->isEmpty();
    }
    Result<qint64> count = co_await m_deps.local->getNotifiedCount(std::nullopt);
    co_return count&&* count > 0;
}

} // namespace ondrel

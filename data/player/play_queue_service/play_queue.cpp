#include "data/player/play_queue_service/play_queue.h"

#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/play_queue_repository_impl.h"
#include "domain/session/check_feature_flag.h"
#include "utils/analytics.h"

#include <algorithm>

namespace ondrel {

namespace {

bool isRoot(const Message& message)
{
    return !message.parentMessageId || message.parentMessageId->isEmpty();
}

QString threadRootOf(const Message& message)
{
    return isRoot(message) ? message.messageId : *message.parentMessageId;
}

QString playlistKey(const Message& message)
{
    return message.hasConversation() ? *message.conversationId : QStringLiteral("voice-memo");
}

} // namespace

PlayQueue::PlayQueue(PlayQueueData data, KindDeps kind, Deps deps)
    : IPlayQueue(currentMessageIdOf(data), std::move(deps)), m_data(std::move(data)),
      m_kind(std::move(kind))
{}

// ---- sources

Stream<Result<QList<Message>>> PlayQueue::dataSource()
{
    PlayQueueRepositoryImpl& repository = *m_kind.repository;
    return std::visit(
        [this, &repository](const auto& kind) -> Stream<Result<QList<Message>>> {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, LivePlayQueueData>) {
                Stream<Result<QList<Message>>> live = repository.playLive(
                    kind.userId, kind.joinIds, kind.scope, kind.notifiedSinceMs);
                // Each later scope re-applies itself, then feeds an empty batch, so a pass
                // publishes the new order.
                std::weak_ptr<IPlayQueue> weak = weak_from_this();
                auto scope = kind.scope;
                Stream<Result<QList<Message>>> rescoped =
                    detail::makeStream<Result<QList<Message>>>(
                        [scope,
                         weak](const std::shared_ptr<detail::Sink<Result<QList<Message>>>>& sink) {
                            auto seenFirst = std::make_shared<bool>(false);
                            detail::pipe(
                                scope->stream(), sink,
                                [seenFirst, weak](detail::Sink<Result<QList<Message>>>& down,
                                                  const LiveScope&) {
                                    if (!*seenFirst) {
                                        *seenFirst = true;
                                        return;
                                    }
                                    if (auto queue =
                                            std::static_pointer_cast<PlayQueue>(weak.lock())) {
                                        queue->m_scopeChanged = true;
                                    }
                                    down.deliver(QList<Message>());
                                });
                        });
                return merge(std::vector<Stream<Result<QList<Message>>>>{live, rescoped});
            } else if constexpr (std::is_same_v<Kind, PlaylistPlayQueueData>) {
                return repository.playPlaylist(kind.playlist, kind.onlyNotified);
            } else if constexpr (std::is_same_v<Kind, SingleMessagePlayQueueData>) {
                return repository.playSingleMessage(kind.currentMessageId.value_or(QString()));
            } else if constexpr (std::is_same_v<Kind, NotifiedWorkspacePlayQueueData>) {
                return repository.playWorkspace(kind.workspaceId);
            } else if constexpr (std::is_same_v<Kind, UnseenMessagesInConversationPlayQueueData>) {
                return repository.playUnseenMessagesForConversation(
                    kind.conversationId, kind.seenSeq, kind.currentUserId,
                    kind.completedMessageIds);
            } else if constexpr (std::is_same_v<Kind, CatchUpPlayQueueData>) {
                return repository.playCatchUpMessagesForConversation(kind.conversationId,
                                                                     kind.labelId);
            } else if constexpr (std::is_same_v<Kind,
                                                NotifiedMessagesInConversationPlayQueueData>) {
                return repository.playNotifiedMessagesForConversation(kind.conversationId);
            } else if constexpr (std::is_same_v<Kind, DiscussionPlayQueueData>) {
                return repository.playDiscussion(kind.messageId);
            } else {
                return repository.playAllNotified();
            }
        },
        m_data);
}

void PlayQueue::onBatch(const QList<Message>& batch, bool first)
{
    if (m_scopeChanged && batch.isEmpty()) {
        m_scopeChanged = false;
        applyLiveScope();
    }
    if (!first || !m_kind.analytics) {
        return;
    }
    const std::optional<qsizetype> index = getCurrentMessageIndex();
    AnalyticsData data{
        {QStringLiteral("play_queue_type"), playQueueType(m_data)},
        {QStringLiteral("current_message_id"), currentMessageIdOf(m_data)},
        {QStringLiteral("play_queue_length"), QString::number(length())},
        {QStringLiteral("play_queue_new_length"), QString::number(batch.size())},
        {QStringLiteral("play_queue_messages_from_db_length"), QString::number(batch.size())},
        {QStringLiteral("play_queue_index"),
         index ? std::optional<QString>(QString::number(*index)) : std::nullopt},
    };
    std::visit(
        [&data](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, PlaylistPlayQueueData>) {
                data.push_back({QStringLiteral("playlist_id"), kind.playlist.id});
            } else if constexpr (std::is_same_v<Kind, NotifiedWorkspacePlayQueueData>) {
                data.push_back({QStringLiteral("workspace_id"), kind.workspaceId});
            } else if constexpr (std::is_same_v<Kind, UnseenMessagesInConversationPlayQueueData> ||
                                 std::is_same_v<Kind, CatchUpPlayQueueData> ||
                                 std::is_same_v<Kind,
                                                NotifiedMessagesInConversationPlayQueueData>) {
                data.push_back({QStringLiteral("conversation_id"), kind.conversationId});
            } else if constexpr (std::is_same_v<Kind, DiscussionPlayQueueData>) {
                data.push_back({QStringLiteral("message_id"), kind.messageId});
            }
        },
        m_data);
    m_kind.analytics->trackEvent(QStringLiteral("PlayQueue Created"), data);
}

void PlayQueue::applyLiveScope()
{
    const auto* live = std::get_if<LivePlayQueueData>(&m_data);
    if (!live || !live->scope) {
        return;
    }
    const LiveScope scope = live->scope->value();
    removeUnplayedWhere([&scope, live](const Message& message) {
        return !scope.includes(message, live->joinIds, live->sinceMs, live->notifiedSinceMs);
    });
    sortUnplayed([&scope](const Message& a, const Message& b) { return liveCompare(scope, a, b); });
}

// ---- orders

int PlayQueue::liveCompare(const LiveScope& scope, const Message& a, const Message& b)
{
    const bool pa = scope.isPriority(a);
    const bool pb = scope.isPriority(b);
    if (pa != pb) {
        return pa ? -1 : 1;
    }
    if (a.messageTs != b.messageTs) {
        return a.messageTs < b.messageTs ? -1 : 1;
    }
    return a.messageId < b.messageId ? -1 : (a.messageId == b.messageId ? 0 : 1);
}

qsizetype PlayQueue::afterPlayheadOnceStarted(qsizetype position) const
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (playbackStarted() && current && *current >= position) {
        return *current + 1;
    }
    return position;
}

qsizetype PlayQueue::lastIndexWhere(qsizetype start,
                                    const std::function<bool(const Message&)>& test) const
{
    qsizetype low = start;
    qsizetype high = m_messages.size() - 1;
    qsizetype found = -1;
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        if (test(m_messages[middle])) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

qsizetype PlayQueue::insertInSortedOrder(const Message& message)
{
    const qsizetype present = getMessageIndex(message.messageId);
    if (present >= 0) {
        return present;
    }
    return std::visit(
        [this, &message](const auto& kind) -> qsizetype {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, LivePlayQueueData>) {
                return liveOrder(message);
            } else if constexpr (std::is_same_v<Kind, PlaylistPlayQueueData>) {
                return playlistOrder(message);
            } else if constexpr (std::is_same_v<Kind, SingleMessagePlayQueueData> ||
                                 std::is_same_v<Kind, DiscussionPlayQueueData>) {
                return timeOrder(message);
            } else if constexpr (std::is_same_v<Kind, UnseenMessagesInConversationPlayQueueData>) {
                return unseenOrder(message);
            } else {
                return threadOrder(message);
            }
        },
        m_data);
}

qsizetype PlayQueue::liveOrder(const Message& message) const
{
    const auto& live = std::get<LivePlayQueueData>(m_data);
    if (live.excludedIds.contains(message.messageId) || !live.scope) {
        return -1;
    }
    const LiveScope scope = live.scope->value();
    if (!scope.includes(message, live.joinIds, live.sinceMs, live.notifiedSinceMs)) {
        return -1;
    }
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    const qsizetype start = playbackStarted() && current ? *current + 1 : 0;
    const qsizetype last = lastIndexWhere(start, [&scope, &message](const Message& queued) {
        return liveCompare(scope, queued, message) <= 0;
    });
    return last < 0 ? start : last + 1;
}

qsizetype PlayQueue::timeOrder(const Message& message) const
{
    const qsizetype last = lastIndexWhere(
        0, [&message](const Message& queued) { return queued.messageTs <= message.messageTs; });
    return last + 1;
}

qint64 PlayQueue::clusterAnchorTs(const Message& message) const
{
    if (isRoot(message)) {
        return message.messageTs;
    }
    if (const auto root = m_threadRoots.constFind(*message.parentMessageId);
        root != m_threadRoots.constEnd()) {
        return root->messageTs;
    }
    if (const auto queued = m_messagesById.constFind(*message.parentMessageId);
        queued != m_messagesById.constEnd()) {
        return queued->messageTs;
    }
    return message.messageTs;
}

bool PlayQueue::discussionSortsBefore(const Message& a, const Message& b) const
{
    const qint64 anchorA = clusterAnchorTs(a);
    const qint64 anchorB = clusterAnchorTs(b);
    if (anchorA != anchorB) {
        return anchorA < anchorB;
    }
    const QString rootA = threadRootOf(a);
    const QString rootB = threadRootOf(b);
    if (rootA != rootB) {
        return rootA < rootB;
    }
    if (isRoot(a) != isRoot(b)) {
        return isRoot(a);
    }
    return a.messageTs < b.messageTs || (a.messageTs == b.messageTs && a.messageId < b.messageId);
}

qsizetype PlayQueue::threadOrder(const Message& message) const
{
    qsizetype position = m_messages.size();
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (discussionSortsBefore(message, m_messages[i])) {
            position = i;
            break;
        }
    }
    return afterPlayheadOnceStarted(position);
}

qsizetype PlayQueue::unseenOrder(const Message& message) const
{
    qsizetype position = 0;
    const qsizetype parent = isRoot(message) ? -1 : getMessageIndex(*message.parentMessageId);
    if (parent >= 0) {
        qsizetype start = parent + 1;
        const std::optional<qsizetype> current = getCurrentMessageIndex();
        if (playbackStarted() && current && *current >= parent) {
            start = *current + 1;
        }
        position = start;
        while (position < m_messages.size() &&
               m_messages[position].parentMessageId == message.parentMessageId &&
               m_messages[position].messageTs <= message.messageTs) {
            ++position;
        }
    } else {
        const qsizetype start = firstUnplayedIndex();
        const qsizetype last = lastIndexWhere(start, [&message](const Message& queued) {
            return queued.messageTs <= message.messageTs;
        });
        position = last < 0 ? start : last + 1;
    }
    return afterPlayheadOnceStarted(position);
}

qsizetype PlayQueue::playlistOrder(const Message& message)
{
    QHash<QString, qint64> anchors;
    const auto note = [&anchors](const Message& m) {
        const QString key = playlistKey(m);
        const auto at = anchors.constFind(key);
        if (at == anchors.constEnd() || m.messageTs < *at) {
            anchors.insert(key, m.messageTs);
        }
    };
    for (const Message& queued : std::as_const(m_messages)) {
        note(queued);
    }
    note(message);
    const auto compare = [&anchors](const Message& a, const Message& b) {
        const QString keyA = playlistKey(a);
        const QString keyB = playlistKey(b);
        if (keyA == keyB) {
            return a.messageTs < b.messageTs ||
                   (a.messageTs == b.messageTs && a.messageId < b.messageId);
        }
        const qint64 anchorA = anchors.value(keyA);
        const qint64 anchorB = anchors.value(keyB);
        return anchorA != anchorB ? anchorA < anchorB : keyA < keyB;
    };
    if (!playbackStarted()) {
        QList<Message> sorted = m_messages;
        std::stable_sort(sorted.begin(), sorted.end(), compare);
        const auto at = std::upper_bound(sorted.begin(), sorted.end(), message, compare);
        const qsizetype position = at - sorted.begin();
        // A new, older message can move its conversation's whole group forward.
        m_messages = sorted;
        return position;
    }
    qsizetype position = m_messages.size();
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (compare(message, m_messages[i])) {
            position = i;
            break;
        }
    }
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (current && *current >= position) {
        position = *current + 1;
    }
    return position;
}

// ---- loading around the playhead

QCoro::Task<void> PlayQueue::loadStart()
{
    const auto* unseen = std::get_if<UnseenMessagesInConversationPlayQueueData>(&m_data);
    if (!unseen) {
        co_return;
    }
    const UnseenMessagesInConversationPlayQueueData data = *unseen;
    const auto keep = shared_from_this();
    qint64 known = 0;
    if (deps().lastSequence) {
        known = (co_await deps().lastSequence(data.conversationId)).value_or(0);
    }
    const qint64 server =
        deps().messages ? deps().messages->peekMaxServerSequence(data.conversationId) : 0;
    const qint64 top = std::max(known, server);
    const qint64 upper = data.seenSeq < top ? top : data.seenSeq + 11;
    if (m_kind.loadUnseenStart) {
        co_await m_kind.loadUnseenStart(data.conversationId, data.currentUserId, upper,
                                        data.completedMessageIds, data.seenSeq);
    }
}

QCoro::Task<VoidResult> PlayQueue::assertMessagesAroundCurrent()
{
    if (!m_kind.checkFeatureFlag ||
        !m_kind.checkFeatureFlag->call(QStringLiteral("use_gap_filling"))) {
        co_return std::nullopt;
    }
    const bool walksConversation =
        std::holds_alternative<SingleMessagePlayQueueData>(m_data) ||
        std::holds_alternative<UnseenMessagesInConversationPlayQueueData>(m_data) ||
        std::holds_alternative<CatchUpPlayQueueData>(m_data) ||
        std::holds_alternative<NotifiedMessagesInConversationPlayQueueData>(m_data) ||
        std::holds_alternative<DiscussionPlayQueueData>(m_data);
    const std::optional<Message> current = currentMessage();
    if (!walksConversation || !current || !current->hasConversation()) {
        co_return std::nullopt;
    }
    const auto keep = shared_from_this();
    if (VoidResult failed = co_await ensureForwardWindowDownloaded(*current->conversationId,
                                                                   current->channelSequence)) {
        log().e(QStringLiteral("Error asserting messages around current"), {.ex = *failed});
    }
    co_return std::nullopt;
}

} // namespace ondrel

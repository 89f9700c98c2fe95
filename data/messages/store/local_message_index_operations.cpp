// The slot, sequence, date, pending and thread questions of the conversation views, answered by
// the local message store from its projection index.
#include "data/core/sqlite_error_cause.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_query_filters.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

// The pending ids in order and which of them are being sequenced.
struct PendingView
{
    QStringList ids;
    QSet<QString> sequenced;

    bool operator==(const PendingView&) const = default;
};

// Maps each pending view to its messages, one read at a time and in order, so a slow read never
// lets an older answer overtake a newer one.
struct PendingReads
{
    std::weak_ptr<LocalMessageDataSourceImpl> store;
    std::weak_ptr<ondrel::detail::Sink<Result<QList<Message>>>> sink;
    std::vector<PendingView> waiting;
    bool running = false;

    static QCoro::Task<void> drain(std::shared_ptr<PendingReads> self)
    {
        self->running = true;
        while (!self->waiting.empty()) {
            PendingView next = std::move(self->waiting.front());
            self->waiting.erase(self->waiting.begin());
            Result<QList<Message>> answer = QList<Message>();
            if (!next.ids.isEmpty()) {
                auto store = self->store.lock();
                if (!store) {
                    break;
                }
                answer = co_await store->readByIds(next.ids);
            }
            auto sink = self->sink.lock();
            if (!sink || !sink->isActive()) {
                break;
            }
            sink->deliver(answer);
        }
        self->running = false;
    }
};

} // namespace

void LocalMessageDataSourceImpl::setCurrentUserId(std::optional<QString> userId)
{
    m_index.setCurrentUserId(userId);
    notifyIndexChanged();
}

void LocalMessageDataSourceImpl::setChannelMaxSequence(const QString& conversationId,
                                                       qint64 sequence)
{
    if (m_index.setChannelMaxSequence(conversationId, sequence)) {
        notifyIndexChanged();
    }
}

Stream<qint64> LocalMessageDataSourceImpl::watchMaxLiveSequence(QString conversationId)
{
    const QString c = conversationId;
    return watchPrimedIndex<qint64>(
        std::move(conversationId),
        [c](const MessageProjectionIndex& index) { return index.maxLiveSequence(c); });
}

Stream<qint64> LocalMessageDataSourceImpl::watchMaxSequence(QString conversationId)
{
    const QString c = conversationId;
    return watchPrimedIndex<qint64>(
        std::move(conversationId),
        [c](const MessageProjectionIndex& index) { return index.slotCount(c); });
}

qint64 LocalMessageDataSourceImpl::peekMaxSequence(const QString& conversationId) const
{
    return m_index.slotCount(conversationId);
}

Stream<qint64> LocalMessageDataSourceImpl::watchMaxServerSequence(QString conversationId)
{
    const QString c = conversationId;
    return watchPrimedIndex<qint64>(
        std::move(conversationId),
        [c](const MessageProjectionIndex& index) { return index.serverCeiling(c); });
}

qint64 LocalMessageDataSourceImpl::peekMaxServerSequence(const QString& conversationId) const
{
    return m_index.serverCeiling(conversationId);
}

Stream<qint64> LocalMessageDataSourceImpl::watchMaxLoadedSequence(QString conversationId)
{
    const QString c = conversationId;
    return watchPrimedIndex<qint64>(
        std::move(conversationId),
        [c](const MessageProjectionIndex& index) { return index.maxLoadedSequence(c); });
}

QCoro::Task<Result<qint64>> LocalMessageDataSourceImpl::getMaxLoadedSequence(QString conversationId)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await primeConversationIndex(conversationId)) {
        co_return failure(*failed);
    }
    co_return m_index.maxLoadedSequence(conversationId);
}

qint64 LocalMessageDataSourceImpl::peekMaxLoadedSequence(const QString& conversationId) const
{
    return m_index.maxLoadedSequence(conversationId);
}

QCoro::Task<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::readBySequence(QString conversationId, qint64 sequence)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await primeConversationIndex(conversationId)) {
        co_return failure(*failed);
    }
    const std::optional<QString> id = m_index.resolveSlotId(conversationId, sequence);
    if (!id) {
        co_return std::optional<Message>();
    }
    co_return co_await read(*id);
}

std::optional<Message> LocalMessageDataSourceImpl::peekBySequence(const QString& conversationId,
                                                                  qint64 sequence)
{
    const std::optional<QString> id = m_index.resolveSlotId(conversationId, sequence);
    return id ? peek(*id) : std::nullopt;
}

QCoro::Task<Result<QList<qint64>>>
LocalMessageDataSourceImpl::findMissingSequences(QString conversationId, qint64 first, qint64 last)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await primeConversationIndex(conversationId)) {
        co_return failure(*failed);
    }
    co_return m_index.missingSequences(conversationId, first, last);
}

QCoro::Task<Result<qint64>>
LocalMessageDataSourceImpl::readLastLiveSequenceAtOrBelow(QString conversationId, qint64 sequence)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await primeConversationIndex(conversationId)) {
        co_return failure(*failed);
    }
    for (qint64 slot = sequence; slot >= 1; --slot) {
        const std::optional<QString> id = m_index.resolveSlotId(conversationId, slot);
        if (!id) {
            continue;
        }
        const std::optional<MessageProjection> projection = m_index.projectionOf(*id);
        if (projection && projection->isLive()) {
            co_return slot;
        }
    }
    co_return qint64(0);
}

bool LocalMessageDataSourceImpl::isDateBoundary(const QString& conversationId,
                                                qint64 sequence) const
{
    return m_index.isDateBoundary(conversationId, sequence);
}

Stream<bool> LocalMessageDataSourceImpl::watchDateBoundary(QString conversationId, qint64 sequence)
{
    const QString c = conversationId;
    return watchPrimedIndex<bool>(std::move(conversationId),
                                  [c, sequence](const MessageProjectionIndex& index) {
                                      return index.isDateBoundary(c, sequence);
                                  });
}

Stream<Result<QList<Message>>>
LocalMessageDataSourceImpl::watchPendingMessages(QString conversationId)
{
    using Event = Result<QList<Message>>;
    const QString c = conversationId;
    Stream<PendingView> views = watchPrimedIndex<PendingView>(
        std::move(conversationId), [c](const MessageProjectionIndex& index) {
            return PendingView{index.pendingIdsSorted(c), index.pendingSequencedIds(c)};
        });
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    return ondrel::detail::makeStream<Event>(
        [views, weak](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            auto reads = std::make_shared<PendingReads>();
            reads->store = weak;
            reads->sink = sink;
            sink->hold(reads);
            ondrel::detail::pipe(views, sink,
                                 [reads](ondrel::detail::Sink<Event>&, const PendingView& view) {
                                     reads->waiting.push_back(view);
                                     if (!reads->running) {
                                         runDetached(PendingReads::drain(reads),
                                                     QStringLiteral("pending messages read"));
                                     }
                                 });
        });
}

ThreadPositioning LocalMessageDataSourceImpl::peekThreadPositioning(const QString& parentId) const
{
    return m_index.threadPositioning(parentId);
}

Stream<ThreadPositioning> LocalMessageDataSourceImpl::watchThreadPositioning(QString parentId)
{
    primeInBackground(primeConversationOf(parentId));
    return watchIndex<ThreadPositioning>([parentId](const MessageProjectionIndex& index) {
        return index.threadPositioning(parentId);
    });
}

Stream<qint64> LocalMessageDataSourceImpl::watchThreadNotifiedCount(QString parentId)
{
    primeInBackground(primeConversationOf(parentId));
    return watchIndex<qint64>([parentId](const MessageProjectionIndex& index) {
        return index.threadNotifiedCount(parentId);
    });
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::primeConversationOf(QString messageId)
{
    auto self = shared_from_this();
    std::optional<QString> conversationId;
    if (auto projection = m_index.projectionOf(messageId)) {
        conversationId = projection->conversationId;
    }
    if (!conversationId) {
        std::vector<sqlite::SqlValue> values{messageId};
        auto row = co_await m_database->selectOne(
            QStringLiteral("SELECT conversation_id FROM messages WHERE id = ? LIMIT 1"),
            std::move(values));
        if (!row) {
            co_return ondrelErrorFromSqlite(row.error());
        }
        if (*row) {
            conversationId = (*row)->text(u"conversation_id");
        }
    }
    if (!conversationId) {
        co_return std::nullopt;
    }
    co_return co_await primeConversationIndex(*conversationId);
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::warmConversationMessages(QString conversationId,
                                                                             qint64 seenSequence)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await primeConversationIndex(conversationId)) {
        co_return failed;
    }
    const qint64 highest = m_index.maxLoadedSequence(conversationId);
    if (highest <= 0) {
        co_return std::nullopt;
    }
    QList<qint64> window;
    for (qint64 s = std::max<qint64>(seenSequence - 2, 1);
         s <= std::min(seenSequence + 10, highest); ++s) {
        window.append(s);
    }
    if (!window.contains(highest)) {
        window.append(highest);
    }
    QStringList ids;
    for (qint64 slot : window) {
        if (auto id = m_index.resolveSlotId(conversationId, slot)) {
            ids.append(*id);
        }
    }
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    auto read = co_await readMessages(message_filters::columnIn(QStringLiteral("id"), ids), true);
    if (!read) {
        co_return read.error();
    }
    co_return std::nullopt;
}

} // namespace ondrel

// What screens follow of the outgoing queue: the snapshot of the messages in progress (one per
// listener), its reductions, and whether the queue is busy and with what.
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "domain/messages/streaming_packet_store.h"
#include "platform/async/detached.h"

namespace ondrel {

struct MessageSendQueueImpl::WatchState
{
    std::weak_ptr<detail::Sink<SendQueueSnapshot>> sink;
    // Entries in the order of the stored rows.
    QStringList order;
    QHash<QString, InProgressMessage> entries;
    QList<PendingMessage> canceled;
    QMap<QString, qint64> counts;
    // Raised by every row list; a list whose read was overtaken by a newer one is dropped.
    qint64 generation = 0;
    std::optional<QList<PendingMessage>> lastRows;
    Subscription rows;
    Subscription unsent;

    void publish()
    {
        auto down = sink.lock();
        if (!down) {
            return;
        }
        SendQueueSnapshot snapshot{.canceled = canceled};
        for (const QString& id : order) {
            InProgressMessage entry = entries.value(id);
            entry.unsentPacketCount = counts.value(id, 0);
            snapshot.inProgress.append(entry);
        }
        down->deliver(snapshot);
    }
};

namespace {

QList<PendingMessage> canceledOf(const QList<PendingMessage>& rows)
{
    QList<PendingMessage> canceled;
    for (const PendingMessage& row : rows) {
        if (row.status == MessageStatus::canceled) {
            canceled.append(row);
        }
    }
    return canceled;
}

} // namespace

Stream<SendQueueSnapshot> MessageSendQueueImpl::watchQueue()
{
    std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
    return detail::makeStream<SendQueueSnapshot>(
        [weak](const std::shared_ptr<detail::Sink<SendQueueSnapshot>>& sink) {
            auto self = weak.lock();
            if (!self) {
                sink->complete();
                return;
            }
            auto state = std::make_shared<WatchState>();
            state->sink = sink;
            sink->hold(state);
            runDetached(seedWatch(self, state), QStringLiteral("pending message watch"));
        });
}

Stream<QList<InProgressMessage>> MessageSendQueueImpl::watch()
{
    return watchQueue().map([](const SendQueueSnapshot& snapshot) { return snapshot.inProgress; });
}

Stream<std::optional<PendingMessage>>
MessageSendQueueImpl::streamByUniqueMessageId(QString messageId)
{
    return watch().map(
        [messageId](const QList<InProgressMessage>& entries) -> std::optional<PendingMessage> {
            for (const InProgressMessage& entry : entries) {
                if (entry.message && entry.message->messageId == messageId && entry.isSending()) {
                    return entry.pendingMessage;
                }
            }
            return std::nullopt;
        });
}

QCoro::Task<QMap<QString, qint64>> MessageSendQueueImpl::readPacketCountsByMessage()
{
    auto self = shared_from_this();
    QMap<QString, qint64> counts;
    Result<QList<StreamingPacketRef>> refs = co_await m_deps.packets->readUnsentRefs();
    if (refs) {
        for (const StreamingPacketRef& ref : *refs) {
            ++counts[ref.messageId];
        }
    }
    co_return counts;
}

void MessageSendQueueImpl::reportOwnership(const PendingMessage& row)
{
    // Reported once per row for the life of the process, however many screens watch.
    if (m_ownershipReported.contains(row.uniqueMessageId)) {
        return;
    }
    m_ownershipReported.insert(row.uniqueMessageId);
    m_analytics.track(QStringLiteral("Pending Message Ignored Due To Ownership"), addedData(row));
}

QCoro::Task<void> MessageSendQueueImpl::seedWatch(std::shared_ptr<MessageSendQueueImpl> self,
                                                  std::shared_ptr<WatchState> state)
{
    state->counts = co_await self->readPacketCountsByMessage();
    Result<QList<PendingMessage>> rows = co_await self->m_deps.pendingMessages->readAll();
    if (!rows) {
        self->m_log->e(QStringLiteral("Could not seed the pending message watch; waiting for the "
                                      "retrying watch to deliver the first state"),
                       {.cause = rows.error()});
    } else {
        state->canceled = canceledOf(*rows);
        for (const PendingMessage& row : *rows) {
            if (row.status == MessageStatus::deleted) {
                continue;
            }
            if (self->isHeldForAnotherAccount(row)) {
                self->reportOwnership(row);
            }
            std::optional<Message> local =
                co_await self->m_deps.messages->readOne(row.uniqueMessageId);
            if (!local) {
                continue;
            }
            if (!state->entries.contains(row.uniqueMessageId)) {
                state->order.append(row.uniqueMessageId);
            }
            state->entries.insert(row.uniqueMessageId,
                                  InProgressMessage{.pendingMessage = row, .message = local});
        }
        state->publish();
    }
    if (state->sink.expired()) {
        co_return;
    }
    subscribeWatch(self, state);
}

void MessageSendQueueImpl::subscribeWatch(const std::shared_ptr<MessageSendQueueImpl>& self,
                                          const std::shared_ptr<WatchState>& state)
{
    std::weak_ptr<MessageSendQueueImpl> weak = self;
    std::weak_ptr<WatchState> weakState = state;
    state->rows = self->m_deps.pendingMessages->watchAll().listen(
        [weak, weakState](const Result<QList<PendingMessage>>& rows) {
            auto queue = weak.lock();
            auto watch = weakState.lock();
            if (!queue || !watch || !rows) {
                return;
            }
            if (watch->lastRows && *watch->lastRows == *rows) {
                return;
            }
            watch->lastRows = *rows;
            const qint64 generation = ++watch->generation;
            runDetached(takeRowList(queue, watch, *rows, generation),
                        QStringLiteral("pending message watch"));
        });
    state->unsent = self->m_deps.packets->watchPendingCountsByMessage().listen(
        [weakState](const Result<QMap<QString, qint64>>& counts) {
            auto watch = weakState.lock();
            if (!watch || !counts) {
                return;
            }
            watch->counts = *counts;
            watch->publish();
        });
}

QCoro::Task<void> MessageSendQueueImpl::takeRowList(std::shared_ptr<MessageSendQueueImpl> self,
                                                    std::shared_ptr<WatchState> state,
                                                    QList<PendingMessage> rows, qint64 generation)
{
    QStringList order;
    QHash<QString, InProgressMessage> entries;
    for (const PendingMessage& row : rows) {
        std::optional<Message> local;
        if (state->entries.contains(row.uniqueMessageId)) {
            local = state->entries.value(row.uniqueMessageId).message;
        } else {
            local = co_await self->m_deps.messages->readOne(row.uniqueMessageId);
        }
        if (!local || local->status == MessageStatus::deleted) {
            continue;
        }
        if (!entries.contains(row.uniqueMessageId)) {
            order.append(row.uniqueMessageId);
        }
        entries.insert(row.uniqueMessageId,
                       InProgressMessage{.pendingMessage = row, .message = local});
    }
    if (state->generation != generation) {
        co_return;
    }
    state->order = order;
    state->entries = entries;
    state->canceled = canceledOf(rows);
    state->publish();
}

// ---------------------------------------------------------------- activity

void MessageSendQueueImpl::publishActivity()
{
    const auto busy = [](const std::shared_ptr<SendQueueJob>& job) { return job && job->isBusy(); };
    const bool jobsBusy = busy(m_starter) || busy(m_handoff) || busy(m_uploads);
    const bool senderBusy = m_sender && m_sender->isBusy();
    const bool holding = m_sender && m_sender->isHoldingEndStream();
    setLoopRunning(jobsBusy || senderBusy || holding);
    if (!jobsBusy) {
        setSendingStage(senderBusy ? SendingStage::streamingPackets : SendingStage::paused);
    }
}

void MessageSendQueueImpl::setLoopRunning(bool running)
{
    if (m_loopRunning.value() != running) {
        m_loopRunning.add(running);
    }
}

void MessageSendQueueImpl::setSendingStage(std::optional<SendingStage> stage)
{
    if (m_sendingStage.value() != stage) {
        m_sendingStage.add(stage);
    }
}

} // namespace ondrel

// The queue's side of the packet sender's reports, and the one path by which a pending row
// leaves the queue and its outcome is published.
#include "api/resilience/network_failure_mapping.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/messages/streaming_packet_store.h"
#include "domain/session/deep_link_service.h"
#include "platform/async/detached.h"

namespace ondrel {

// Forwards each report to the queue; reports after the queue is gone are dropped.
class MessageSendQueueImpl::SenderListener final : public PacketSenderListener
{
public:
    explicit SenderListener(std::weak_ptr<MessageSendQueueImpl> queue) : m_queue(std::move(queue))
    {}

    void needsStatusCheck(const QString& messageId) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onNeedsStatusCheck(messageId), QStringLiteral("status check"));
        }
    }
    void cancelled(const QString& messageId, bool wasNotFound) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onCancelled(messageId, wasNotFound, 0), QStringLiteral("cancelled"));
        }
    }
    void cancelSent(const QString& messageId, const QString& serverGuid) override
    {
        if (auto q = m_queue.lock()) {
            q->onCancelSent(messageId, serverGuid);
        }
    }
    void delivered(const QString& messageId) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onDelivered(messageId, 0), QStringLiteral("delivered"));
        }
    }
    void endStreamAnswered(const QString& messageId, bool success) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onEndStreamAnswered(messageId, success),
                        QStringLiteral("end of stream answered"));
        }
    }
    void endStreamWithoutPackets(const QString& messageId, std::chrono::microseconds held,
                                 int missing) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onEndStreamWithoutPackets(messageId, held, missing),
                        QStringLiteral("end of stream without packets"));
        }
    }
    QCoro::Task<VoidResult> packetsAcknowledged(QString messageId, int count) override
    {
        auto q = m_queue.lock();
        if (!q) {
            co_return std::nullopt;
        }
        co_return co_await q->onPacketsAcknowledged(std::move(messageId), count);
    }
    void noProgress(const QString& messageId) override
    {
        if (auto q = m_queue.lock()) {
            runDetached(q->onNoProgress(messageId), QStringLiteral("no progress"));
        }
    }
    void activityChanged() override
    {
        if (auto q = m_queue.lock()) {
            q->publishActivity();
        }
    }

private:
    std::weak_ptr<MessageSendQueueImpl> m_queue;
};

std::shared_ptr<PacketSenderListener>
MessageSendQueueImpl::makeListener(std::weak_ptr<MessageSendQueueImpl> queue)
{
    return std::make_shared<SenderListener>(std::move(queue));
}

// ---------------------------------------------------------------- removal

QCoro::Task<VoidResult>
MessageSendQueueImpl::deletePendingMessage(PendingMessage row, DeleteReason reason,
                                           std::optional<MessageSendOutcome> outcome)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    if (m_deleting.contains(id)) {
        co_return std::nullopt;
    }
    m_deleting.insert(id);
    const QString prefix = id + QLatin1Char(':');
    for (auto it = m_packetsBeingStored.begin(); it != m_packetsBeingStored.end();) {
        it = it->startsWith(prefix) ? m_packetsBeingStored.erase(it) : std::next(it);
    }
    VoidResult failed = co_await completePendingMessage(std::move(row), reason, outcome);
    m_deleting.remove(id);
    co_return failed;
}

QCoro::Task<VoidResult>
MessageSendQueueImpl::completePendingMessage(PendingMessage row, DeleteReason reason,
                                             std::optional<MessageSendOutcome> outcome)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    co_await sender().drop(id);
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(id);
    if (!read) {
        co_return read.error();
    }
    if (!read->has_value()) {
        m_log->d(QStringLiteral("Attempt to delete message that does not exist - ") + id);
        co_return std::nullopt;
    }
    const PendingMessage stored = **read;
    m_analytics.pendingMessageDeleted(
        stored, reason,
        m_clock.epochMilliseconds() - stored.startedSendingDate(m_clock).millisecondsSinceEpoch());
    if (VoidResult failed = co_await m_deps.pendingMessages->remove(id)) {
        co_return failed;
    }
    publishSendOutcome(stored, outcome.value_or(reason == DeleteReason::sendingFinished
                                                    ? MessageSendOutcome::delivered
                                                    : MessageSendOutcome::givenUp));
    m_bypassReported.remove(id);
    m_statusCheckedAt.remove(id);
    if (auto lock = m_locks.value(id); lock && !lock->isLocked()) {
        m_locks.remove(id);
    }
    m_badRequestRetries.remove(id);
    co_await removePackets(stored);
    co_return std::nullopt;
}

void MessageSendQueueImpl::publishSendOutcome(const PendingMessage& row, MessageSendOutcome outcome)
{
    QHash<QString, MessageSendOutcome> outcomes = m_sendOutcomes.value();
    outcomes.insert(row.uniqueMessageId, outcome);
    if (row.serverGuid && !row.serverGuid->isEmpty()) {
        outcomes.insert(*row.serverGuid, outcome);
    }
    m_sendOutcomes.add(outcomes);
}

bool MessageSendQueueImpl::isFinishedOnServer(MessageStatus status, bool processingIsDelivered)
{
    switch (status) {
    case MessageStatus::active:
    case MessageStatus::canceled:
    case MessageStatus::deleted:
        return true;
    case MessageStatus::processing:
        return processingIsDelivered;
    default:
        return false;
    }
}

void MessageSendQueueImpl::retryCompletion(int attempt, std::function<void(int)> again)
{
    if (attempt >= kCompletionRetries) {
        return;
    }
    std::erase_if(m_retryTimers, [](const Timer& timer) { return !timer.isActive(); });
    const std::chrono::milliseconds wait{2000LL << attempt};
    m_retryTimers.push_back(
        m_clock.singleShot(wait, [again = std::move(again), attempt] { again(attempt + 1); }));
}

// ---------------------------------------------------------------- milestones

QCoro::Task<void> MessageSendQueueImpl::trackFirstMessages(PendingMessage row)
{
    auto self = shared_from_this();
    LocalRepository* prefs = m_deps.localRepository.get();
    if (!prefs) {
        co_return;
    }
    if (!row.isVoiceMemo()) {
        co_await trackConversationMessageSent();
        co_return;
    }
    if (prefs->isFirstVoiceMemo()) {
        if (m_deps.deepLinks && m_deps.deepLinks->tracksCustomEvents()) {
            m_deps.deepLinks->trackCustomEvent(QStringLiteral("RECORDED_FIRST_VOICE_MEMO"));
        }
        co_await prefs->setIsFirstVoiceMemo(false);
    }
}

QCoro::Task<void> MessageSendQueueImpl::trackConversationMessageSent()
{
    auto self = shared_from_this();
    LocalRepository* prefs = m_deps.localRepository.get();
    if (!prefs) {
        co_return;
    }
    const bool tracks = m_deps.deepLinks && m_deps.deepLinks->tracksCustomEvents();
    if (prefs->isFirstConversationMessage()) {
        if (tracks) {
            m_deps.deepLinks->trackCustomEvent(QStringLiteral("SENT_FIRST_MESSAGE"));
        }
        co_await prefs->setIsFirstConversationMessage(false);
    }
    const qint64 count = prefs->conversationMessageCount() + 1;
    co_await prefs->setConversationMessageCount(count);
    if (count == 5 && m_deps.deepLinks && m_deps.deepLinks->tracksCustomEvents()) {
        m_deps.deepLinks->trackCustomEvent(QStringLiteral("SENT_FIFTH_MESSAGE"));
    }
}

// ---------------------------------------------------------------- reports

QCoro::Task<void> MessageSendQueueImpl::onDelivered(QString messageId, int attempt)
{
    auto self = shared_from_this();
    std::optional<OndrelError> failed;
    std::optional<PendingMessage> row;
    // The end-of-stream packet counts as sent, once, whatever the retries.
    Result<std::optional<PendingMessage>> read = std::optional<PendingMessage>();
    if (attempt == 0) {
        PendingMessageChanges sent{.increasePacketsSent = true};
        read = co_await m_deps.pendingMessages->updateFields(messageId, sent);
    } else {
        read = co_await m_deps.pendingMessages->read(messageId);
    }
    if (!read) {
        failed = read.error();
    } else {
        row = *read;
        StreamingPacket end = StreamingPacket::endStream(messageId);
        if (VoidResult deleted = co_await m_deps.packets->deletePacket(end)) {
            failed = *deleted;
        } else if (row) {
            failed = co_await deletePendingMessage(*row, DeleteReason::sendingFinished);
            if (!failed) {
                co_await trackFirstMessages(*row);
            }
        }
    }
    if (!failed) {
        co_return;
    }
    m_log->e(QStringLiteral("Could not finish a delivered message"),
             {.cause = *failed, .context = {{QStringLiteral("messageId"), messageId}}});
    std::weak_ptr<MessageSendQueueImpl> weak = self;
    retryCompletion(attempt, [weak, messageId](int next) {
        if (auto queue = weak.lock()) {
            runDetached(queue->onDelivered(messageId, next), QStringLiteral("delivered"));
        }
    });
}

QCoro::Task<void> MessageSendQueueImpl::onCancelled(QString messageId, bool wasNotFound,
                                                    int attempt)
{
    auto self = shared_from_this();
    if (attempt == 0) {
        m_analytics.track(QStringLiteral("Pending Message Cancel Succeeded"),
                          {{QStringLiteral("message_id"), messageId},
                           {QStringLiteral("was_not_found"),
                            wasNotFound ? QStringLiteral("true") : QStringLiteral("false")}});
    }
    StreamingPacket cancel = StreamingPacket::cancel(messageId);
    std::optional<OndrelError> failed = co_await m_deps.packets->deletePacket(cancel);
    if (!failed) {
        Result<std::optional<PendingMessage>> read =
            co_await m_deps.pendingMessages->read(messageId);
        if (!read) {
            failed = read.error();
        } else if (read->has_value()) {
            failed = co_await deletePendingMessage(**read, DeleteReason::userCanceled);
        }
    }
    if (!failed) {
        co_return;
    }
    m_log->e(QStringLiteral("Could not finish a cancelled message"),
             {.cause = *failed, .context = {{QStringLiteral("messageId"), messageId}}});
    std::weak_ptr<MessageSendQueueImpl> weak = self;
    retryCompletion(attempt, [weak, messageId, wasNotFound](int next) {
        if (auto queue = weak.lock()) {
            runDetached(queue->onCancelled(messageId, wasNotFound, next),
                        QStringLiteral("cancelled"));
        }
    });
}

void MessageSendQueueImpl::onCancelSent(const QString& messageId, const QString& serverGuid)
{
    m_analytics.track(QStringLiteral("Pending Message Cancel Sent"),
                      {{QStringLiteral("message_id"), messageId},
                       {QStringLiteral("server_message_id"), serverGuid}});
}

QCoro::Task<VoidResult> MessageSendQueueImpl::onPacketsAcknowledged(QString messageId, int count)
{
    auto self = shared_from_this();
    m_lastPacketAcknowledgedAt.add(m_clock.epochMilliseconds());
    m_progress.packetsSent += count;
    if (count < 1) {
        co_return std::nullopt;
    }
    Result<std::optional<PendingMessage>> added =
        co_await m_deps.pendingMessages->addPacketsSent(messageId, count);
    if (!added) {
        co_return added.error();
    }
    co_return std::nullopt;
}

QCoro::Task<void> MessageSendQueueImpl::onNoProgress(QString messageId)
{
    auto self = shared_from_this();
    PendingMessageChanges attempted{.increaseSendAttempts = true};
    Result<std::optional<PendingMessage>> counted =
        co_await m_deps.pendingMessages->updateFields(messageId, attempted);
    if (!counted) {
        m_log->e(QStringLiteral("Could not count a send attempt"),
                 {.cause = counted.error(), .context = {{QStringLiteral("messageId"), messageId}}});
    }
    co_await onNeedsStatusCheck(messageId);
}

QCoro::Task<void> MessageSendQueueImpl::onNeedsStatusCheck(QString messageId)
{
    auto self = shared_from_this();
    const SysTime now = m_clock.now();
    if (const auto checked = m_statusCheckedAt.find(messageId);
        checked != m_statusCheckedAt.end() && now - *checked < kStatusCheckEvery) {
        co_return;
    }
    m_statusCheckedAt.insert(messageId, now);
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read) {
        m_log->e(QStringLiteral("Status check failed"),
                 {.cause = read.error(), .context = {{QStringLiteral("messageId"), messageId}}});
        co_return;
    }
    if (!read->has_value()) {
        co_await sender().drop(messageId);
        co_return;
    }
    const PendingMessage row = **read;
    if (!row.serverGuid || row.serverGuid->isEmpty()) {
        co_return;
    }
    Result<Message> loaded = co_await m_deps.messages->loadMessage(*row.serverGuid);
    if (!loaded) {
        const OndrelError& error = loaded.error();
        m_log->d(QStringLiteral("Status check for ") + messageId + QStringLiteral(" failed: ") +
                 QString::number(error.code));
        // A 401 of this read comes back labelled 403; only a refusal of type forbidden means
        // the message is out of reach. An expired credential must not end a live stream.
        const bool forbidden =
            error.type == OndrelErrorType::forbidden && !ondrelErrorRequestsForceLogout(error);
        if (error.code == 404 || forbidden) {
            co_await sender().drop(messageId);
        }
        co_return;
    }
    const MessageStatus status = loaded->status;
    if (!isFinishedOnServer(status, true)) {
        co_return;
    }
    m_log->d(QStringLiteral("Message ") + messageId + QStringLiteral(" is ") +
             enumToText(kMessageStatusNames, status) +
             QStringLiteral(" on the server: nothing left to send"));
    const bool sent = status == MessageStatus::active || status == MessageStatus::processing;
    VoidResult failed = co_await deletePendingMessage(
        row, DeleteReason::serverCleanup,
        sent ? std::optional<MessageSendOutcome>(MessageSendOutcome::delivered) : std::nullopt);
    if (failed) {
        m_log->e(QStringLiteral("Status check failed"),
                 {.cause = *failed, .context = {{QStringLiteral("messageId"), messageId}}});
    }
}

QCoro::Task<void> MessageSendQueueImpl::onEndStreamAnswered(QString messageId, bool success)
{
    auto self = shared_from_this();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read) {
        m_log->e(QStringLiteral("Could not report an end-of-stream answer"),
                 {.cause = read.error(), .context = {{QStringLiteral("messageId"), messageId}}});
        co_return;
    }
    if (read->has_value()) {
        m_analytics.pendingMessageEndStreamSent(**read, success);
    }
}

QCoro::Task<void> MessageSendQueueImpl::onEndStreamWithoutPackets(QString messageId,
                                                                  std::chrono::microseconds held,
                                                                  int missing)
{
    auto self = shared_from_this();
    std::optional<QString> conversationId;
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read) {
        m_log->e(QStringLiteral("Could not read a truncated message"),
                 {.cause = read.error(), .context = {{QStringLiteral("messageId"), messageId}}});
    } else if (read->has_value()) {
        conversationId = (*read)->channelGuid;
    }
    m_analytics.track(
        QStringLiteral("Pending Message End Of Stream Grace Expired"),
        {{QStringLiteral("message_id"), messageId},
         {QStringLiteral("conversation_id"), conversationId},
         {QStringLiteral("packets_remaining"), QString::number(missing)},
         {QStringLiteral("end_stream_held_ms"),
          QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(held).count())}});
}

} // namespace ondrel

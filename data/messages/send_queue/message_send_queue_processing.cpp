// What asks the outgoing queue for passes (the start of processing, new rows and packets, the
// internet link, the socket, the breaker and the credential), the one retry timer, and the sweep
// that sends failed file takes again.
#include "api/resilience/network_circuit_breaker.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/messages/send_queue_socket.h"
#include "domain/session/internet_connectivity_provider.h"
#include "platform/async/detached.h"

namespace ondrel {

// The reactions of a running processing stream.
struct MessageSendQueueImpl::Processing
{
    Subscription newMessages;
    Subscription storedPackets;
    Subscription internet;
};

// ---------------------------------------------------------------- processing

QCoro::Task<void> MessageSendQueueImpl::startProcessing(SendQueueStartReason reason)
{
    auto self = shared_from_this();
    sender();
    updateSenderGate();
    sender().reconnectNow(false);
    m_log->d(QStringLiteral("Start Processing Called"));
    if (m_processing) {
        co_return;
    }
    m_processing = std::make_unique<Processing>();
    std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
    m_processing->newMessages = m_newMessages.stream().listen([weak](const PendingMessage&) {
        if (auto q = weak.lock()) {
            q->m_log->d(QStringLiteral("Pending message added to stream, synchronizing"));
            q->m_log->d(QStringLiteral("StreamingMessageEvent: newMessage"));
            q->scheduleSendMessages(SendQueueStartReason::messageAdded,
                                    QStringLiteral("new message"));
        }
    });
    m_processing->storedPackets =
        m_storedPackets.stream().listen([weak](const StreamingPacket& packet) {
            auto q = weak.lock();
            if (!q) {
                return;
            }
            const bool endOfStream = packet.sequenceNumber == StreamingPacket::kEndOfStreamSequence;
            if (!q->m_socketReady && !endOfStream) {
                return;
            }
            q->m_log->d(QStringLiteral("StreamingMessageEvent: newPacket"));
            if (packet.sequenceNumber >= 0 && q->m_sender && q->m_sender->holds(packet.messageId)) {
                return; // the sender took it directly
            }
            q->scheduleSendMessages(SendQueueStartReason::packetAdded,
                                    endOfStream ? QStringLiteral("eos packet added")
                                                : QStringLiteral("packet added"));
        });
    if (m_deps.connectivity) {
        m_processing->internet =
            m_deps.connectivity->watch().listen([weak](const InternetStatus& status) {
                if (auto q = weak.lock()) {
                    q->onInternetStatus(status);
                }
            });
    } else {
        onInternetStatus(InternetStatus::connectedEthernet);
    }
    if (m_internetUp) {
        runDetached(sendMessages(reason), QStringLiteral("send pass"));
    }
}

void MessageSendQueueImpl::onInternetStatus(InternetStatus status)
{
    if (!isDisconnected(status)) {
        m_internetUp = true;
        m_log->d(QStringLiteral("StreamingMessageEvent: internetConnected"));
        sender().setOffline(false);
        sender().reconnectNow(false);
        runDetached(passThenRetryFailed(SendQueueStartReason::internetConnected),
                    QStringLiteral("internet connected pass"));
        return;
    }
    m_internetUp = false;
    if (status == InternetStatus::notConnected) {
        sender().setOffline(true);
    }
    m_log->d(QStringLiteral("StreamingMessageEvent: internetDisconnected"));
}

QCoro::Task<void> MessageSendQueueImpl::passThenRetryFailed(SendQueueStartReason reason)
{
    auto self = shared_from_this();
    co_await sendMessages(reason);
    co_await tryToSendFailedMessage();
}

// ---------------------------------------------------------------- reactions

void MessageSendQueueImpl::onSocketStatusChanged(const SocketStatus& status)
{
    if (status.isConnected) {
        m_socketReady = true;
        if (!sender().socketReady()) {
            sender().connectionReady();
        }
        m_socketReadyGraceUntil = m_clock.now() + kSocketReadyGrace;
        return;
    }
    m_socketReady = false;
    m_socketReadyGraceUntil.reset();
    sender().connectionLost();
}

void MessageSendQueueImpl::onSocketReady()
{
    m_socketReady = true;
    sender().serverReady();
    const std::optional<SysTime> grace = std::exchange(m_socketReadyGraceUntil, std::nullopt);
    if (!grace || *grace <= m_clock.now()) {
        sender().connectionReady();
    }
    m_deps.circuitBreaker->reportSuccess();
    scheduleSendMessages(SendQueueStartReason::socketConnected, QStringLiteral("socket ready"));
    runDetached(tryToSendFailedMessage(), QStringLiteral("failed-message sweep"));
}

void MessageSendQueueImpl::onCircuitBreakerStatusChanged(bool open)
{
    const bool wasOpen = std::exchange(m_breakerWasOpen, open);
    if (!open) {
        m_breakerTrippedMidPass = false;
        if (wasOpen) {
            sender().setOffline(false);
        }
    }
    updateSenderGate();
    if (!open) {
        if (wasOpen) {
            scheduleSendMessages(SendQueueStartReason::circuitBreakerClosed,
                                 QStringLiteral("breaker closed"));
        }
        runDetached(tryToSendFailedMessage(), QStringLiteral("failed-message sweep"));
    }
}

void MessageSendQueueImpl::onCredentialChanged(bool has)
{
    const bool had = std::exchange(m_hadCredential, has);
    updateSenderGate();
    if (has && !had) {
        m_log->d(QStringLiteral("Credential restored - sweeping the send queue"));
        runDetached(clearBackoffAndSweep(), QStringLiteral("credential sweep"));
    }
}

QCoro::Task<void> MessageSendQueueImpl::clearBackoffAndSweep()
{
    auto self = shared_from_this();
    const QList<MessageStatus> statuses{MessageStatus::queued, MessageStatus::failed,
                                        MessageStatus::canceled};
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (rows) {
        QStringList waiting;
        for (const PendingMessage& row : *rows) {
            if (row.minimumRetryTime) {
                waiting.append(row.uniqueMessageId);
            }
        }
        if (!waiting.isEmpty()) {
            if (VoidResult failed =
                    co_await m_deps.pendingMessages->clearMinimumRetryTime(waiting)) {
                m_log->e(QStringLiteral("Could not clear the retry times"), {.cause = *failed});
            }
        }
    }
    co_await passThenRetryFailed(SendQueueStartReason::reauthenticated);
}

// ---------------------------------------------------------------- the retry timer

std::chrono::microseconds MessageSendQueueImpl::jittered(std::chrono::microseconds d) const
{
    const double factor = 0.8 + 0.2 * 2.0 * m_random();
    return std::chrono::microseconds(qint64(double(d.count()) * factor));
}

void MessageSendQueueImpl::scheduleRetryPass(SysTime at)
{
    if (m_retryPassAt && *m_retryPassAt <= at) {
        m_log->d(QStringLiteral("Retry pass already scheduled for ") +
                 dateOf(*m_retryPassAt).toIso8601String() +
                 QStringLiteral(" - not scheduling another"));
        return;
    }
    m_retryPassAt = at;
    armRetryTimer();
}

void MessageSendQueueImpl::armRetryTimer()
{
    if (!m_retryPassAt) {
        return;
    }
    // A timer holds a bounded wait: a far retry time (a huge Retry-After) is reached by arming
    // at most a day at a time and arming again when that runs out.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*m_retryPassAt - m_clock.now());
    const auto wait =
        std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(kLongestTimer));
    std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
    m_retryTimer = m_clock.singleShot(wait, [weak] {
        auto q = weak.lock();
        if (!q || !q->m_retryPassAt) {
            return;
        }
        if (*q->m_retryPassAt > q->m_clock.now()) {
            q->armRetryTimer();
            return;
        }
        q->m_retryPassAt.reset();
        runDetached(q->retryAction(), QStringLiteral("retry pass"));
    });
}

QCoro::Task<void> MessageSendQueueImpl::retryAction()
{
    auto self = shared_from_this();
    m_log->d(QStringLiteral("Scheduling _sendMessages - serverCausedRetry - retry pass"));
    co_await sendMessages(SendQueueStartReason::serverCausedRetry);
    co_await retryDueFailedUploads();
}

QCoro::Task<void> MessageSendQueueImpl::retryDueFailedUploads()
{
    auto self = shared_from_this();
    const QList<MessageStatus> statuses{MessageStatus::failed};
    Result<QList<PendingMessage>> failed =
        co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (!failed) {
        m_log->e(QStringLiteral("Failed-upload retry check failed"), {.cause = failed.error()});
        co_return;
    }
    const DateTime now = DateTime::now(m_clock);
    bool due = false;
    for (const PendingMessage& row : *failed) {
        due = due || (row.minimumRetryTime && !(*row.minimumRetryTime > now));
    }
    if (due) {
        co_await tryToSendFailedMessage();
    }
}

QCoro::Task<void> MessageSendQueueImpl::tryToSendFailedMessage()
{
    co_await sendFailedMessages();
}

QCoro::Task<void> MessageSendQueueImpl::sendFailedMessages()
{
    auto self = shared_from_this();
    if (const std::optional<SendGate> gate = blockedBy()) {
        m_log->d(describe(*gate) + QStringLiteral(" - skipping the failed-message sweep"));
        co_return;
    }
    const QList<MessageStatus> statuses{MessageStatus::failed};
    Result<QList<PendingMessage>> failed =
        co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (!failed) {
        m_log->e(QStringLiteral("Failed-message sweep failed"), {.cause = failed.error()});
        co_return;
    }
    const DateTime now = DateTime::now(m_clock);
    QList<PendingMessage> due;
    for (const PendingMessage& row : *failed) {
        if (!row.minimumRetryTime || !(*row.minimumRetryTime > now)) {
            due.append(row);
        }
    }
    due = inSendOrder(due);
    m_log->d(QStringLiteral("Found ") + QString::number(due.size()) +
             QStringLiteral(" failed messages"));
    for (const PendingMessage& row : due) {
        const QString id = row.uniqueMessageId;
        if (m_uploading.contains(id) || isHeldForAnotherAccount(row)) {
            continue;
        }
        if (!co_await canCompleteBySending(row)) {
            m_log->d(QStringLiteral("Skipping failed message ") + id +
                     QStringLiteral(" - not deliverable by upload (streaming or text)"));
            continue;
        }
        PendingMessageChanges retrying{.status = MessageStatus::inprogress};
        if (!co_await updatePendingMessage(id, retrying)) {
            continue;
        }
        m_log->d(QStringLiteral("Sending failed message ") + id);
        if (co_await completeOne(id)) {
            m_analytics.track(QStringLiteral("Message Successfilly Sent"),
                              {{QStringLiteral("message_id"), id}});
        }
    }
}

QCoro::Task<void> MessageSendQueueImpl::rearmRetryPassFor(QString messageId)
{
    auto self = shared_from_this();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read || !read->has_value()) {
        co_return;
    }
    const PendingMessage& row = **read;
    if (row.status != MessageStatus::failed || !row.minimumRetryTime) {
        co_return;
    }
    scheduleRetryPass(std::max(row.minimumRetryTime->toSysTime(), m_clock.now()));
}

} // namespace ondrel

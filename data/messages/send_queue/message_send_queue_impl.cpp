#include "data/messages/send_queue/message_send_queue_impl.h"

#include "api/resilience/network_circuit_breaker.h"
#include "data/messages/sender/stream_upload_channel.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/core/open_cubit_provider.h"
#include "domain/messages/bytes_packets_data_source.h"
#include "domain/messages/recording_manager.h"
#include "domain/messages/send_queue_socket.h"
#include "domain/messages/streaming_packet_store.h"
#include "domain/session/send_queue_auth_state.h"
#include "platform/async/detached.h"

#include <QFile>
#include <QRandomGenerator>

namespace ondrel {

// ---------------------------------------------------------------- construction

Result<std::shared_ptr<MessageSendQueueImpl>> MessageSendQueueImpl::create(Deps deps, Clock& clock)
{
    if (!deps.circuitBreaker) {
        return failure(
            OndrelError{.message = QString::fromUtf8(NetworkCircuitBreaker::kNotInitializedMessage),
                        .cause = NetworkCircuitBreaker::notInitializedError()});
    }
    auto queue = std::make_shared<MessageSendQueueImpl>(Passkey{}, std::move(deps), clock);
    queue->subscribe();
    return queue;
}

MessageSendQueueImpl::MessageSendQueueImpl(Passkey, Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("MessageSendQueue"))),
      m_analytics(m_deps.analytics, clock), m_newClientId(m_deps.newClientId),
      m_random(m_deps.random), m_lastHandOffAt(DateTime::now(clock))
{
    if (!m_newClientId) {
        m_clientIds = std::make_unique<ClientMessageIds>(clock);
        ClientMessageIds* ids = m_clientIds.get();
        m_newClientId = [ids] { return ids->next(); };
    }
    if (!m_random) {
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    }
}

MessageSendQueueImpl::~MessageSendQueueImpl() = default;

void MessageSendQueueImpl::subscribe()
{
    // The socket, breaker and credential reactions are live from construction; the reactions to
    // new rows, packets and the internet link start with processing.
    std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
    m_hadCredential = m_deps.localRepository && m_deps.localRepository->hasCredential();
    if (m_deps.socket) {
        m_socketStatusSubscription =
            m_deps.socket->socketStatus().distinct().listen([weak](const SocketStatus& status) {
                if (auto self = weak.lock()) {
                    self->onSocketStatusChanged(status);
                }
            });
        m_socketReadySubscription =
            m_deps.socket->serverReadySignals().listen([weak](const std::monostate&) {
                if (auto self = weak.lock()) {
                    self->onSocketReady();
                }
            });
    }
    m_breakerSubscription = m_deps.circuitBreaker->openState().listen([weak](const bool& open) {
        if (auto self = weak.lock()) {
            self->onCircuitBreakerStatusChanged(open);
        }
    });
    if (m_deps.localRepository) {
        m_credentialSubscription = m_deps.localRepository->hasCredentialStream().distinct().listen(
            [weak](const bool& has) {
                if (auto self = weak.lock()) {
                    self->onCredentialChanged(has);
                }
            });
    }
}

PacketSender& MessageSendQueueImpl::sender()
{
    if (!m_sender) {
        m_listener = makeListener(weak_from_this());
        std::shared_ptr<StreamingPacketMigrationState> migration = m_deps.migrationState;
        m_sender = std::make_unique<PacketSender>(
            PacketSender::Deps{.socket = m_deps.packetSocket,
                               .httpChannel = m_deps.httpChannel,
                               .store = m_deps.packets,
                               .listener = m_listener,
                               .legacyPacketsPending =
                                   [migration] { return migration && migration->hasLegacyData(); },
                               .random = m_random,
                               .logger = m_deps.senderLogger},
            m_clock);
    }
    return *m_sender;
}

// ---------------------------------------------------------------- jobs and passes

std::shared_ptr<SendQueueJob> MessageSendQueueImpl::job(std::shared_ptr<SendQueueJob>& slot,
                                                        const QString& role,
                                                        SendQueueJob::Body body)
{
    if (!slot) {
        std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
        slot = std::make_shared<SendQueueJob>(role, std::move(body), m_log, [weak] {
            if (auto self = weak.lock()) {
                self->publishActivity();
            }
        });
    }
    return slot;
}

SendQueueJob::Body MessageSendQueueImpl::jobBody(Job which)
{
    std::weak_ptr<MessageSendQueueImpl> weak = weak_from_this();
    return [weak, which] { return runJob(weak, which); };
}

QCoro::Task<VoidResult> MessageSendQueueImpl::runJob(std::weak_ptr<MessageSendQueueImpl> weak,
                                                     Job which)
{
    std::shared_ptr<MessageSendQueueImpl> self = weak.lock();
    if (!self) {
        co_return std::nullopt;
    }
    switch (which) {
    case Job::start:
        co_return co_await self->runStarts();
    case Job::handoff:
        co_return co_await self->runHandoff();
    case Job::upload:
        co_return co_await self->runUploads();
    case Job::housekeeping:
        break;
    }
    co_return co_await self->runHousekeeping();
}

void MessageSendQueueImpl::recordIdSwap(const QString& messageId, const QString& serverId)
{
    QHash<QString, QString> swaps = m_idSwaps.value();
    swaps.insert(messageId, serverId);
    m_idSwaps.add(swaps);
}

bool MessageSendQueueImpl::sweepsOn(SendQueueStartReason reason) const
{
    if (m_deps.recordingManager && m_deps.recordingManager->isRecording()) {
        return false;
    }
    if (reason == SendQueueStartReason::messageAdded) {
        return false;
    }
    if (reason == SendQueueStartReason::packetAdded) {
        return !m_lastSweepAt || m_clock.now() - *m_lastSweepAt >= kSweepAfterPacketsEvery;
    }
    return true;
}

QCoro::Task<void> MessageSendQueueImpl::sendMessages(SendQueueStartReason reason)
{
    auto self = shared_from_this();
    m_log->d(QStringLiteral("_sendMessages - ") + enumToText(kSendQueueStartReasonNames, reason));
    updateSenderGate();
    const bool sweep = sweepsOn(reason);
    if (sweep) {
        m_lastSweepReason = reason;
    }
    std::vector<Completer<void>> kicked;
    kicked.push_back(job(m_starter, QStringLiteral("start"), jobBody(Job::start))->kick());
    kicked.push_back(job(m_handoff, QStringLiteral("handoff"), jobBody(Job::handoff))->kick());
    kicked.push_back(job(m_uploads, QStringLiteral("upload"), jobBody(Job::upload))->kick());
    if (sweep) {
        kicked.push_back(
            job(m_housekeeping, QStringLiteral("housekeeping"), jobBody(Job::housekeeping))
                ->kick());
    }
    for (Completer<void>& done : kicked) {
        co_await done.future();
    }
}

void MessageSendQueueImpl::scheduleSendMessages(SendQueueStartReason reason, const QString& detail)
{
    m_log->d(QStringLiteral("Scheduling _sendMessages - ") +
             enumToText(kSendQueueStartReasonNames, reason) + QStringLiteral(" - ") + detail);
    runDetached(sendMessages(reason), QStringLiteral("send pass"));
}

// ---------------------------------------------------------------- gate

std::optional<SendGate> MessageSendQueueImpl::blockedBy() const
{
    if (m_deps.circuitBreaker->isOpen() || m_breakerTrippedMidPass) {
        return SendGate::breakerOpen;
    }
    if (m_deps.localRepository &&
        SendQueueAuth::resolve(*m_deps.localRepository) == SendQueueAuthState::awaitingReauth) {
        return SendGate::awaitingReauth;
    }
    return std::nullopt;
}

bool MessageSendQueueImpl::updateSenderGate()
{
    const bool gated = blockedBy().has_value() || !m_deps.localRepository ||
                       !m_deps.localRepository->hasCredential();
    sender().setGated(gated);
    return gated;
}

// ---------------------------------------------------------------- shared helpers

bool MessageSendQueueImpl::isStartedOnService(const PendingMessage& row)
{
    return row.serverGuid && !row.serverGuid->isEmpty() && row.streamKey &&
           !row.streamKey->isEmpty() && row.status != MessageStatus::queued;
}

bool MessageSendQueueImpl::owesServerCancel(const PendingMessage& row) const
{
    if (row.status == MessageStatus::canceled || isStartedOnService(row)) {
        return true;
    }
    const bool hasServerId = row.serverGuid && !row.serverGuid->isEmpty();
    return row.startAttemptState.has_value() && !hasServerId;
}

std::optional<QString> MessageSendQueueImpl::myProfileId() const
{
    if (!m_deps.localRepository) {
        return std::nullopt;
    }
    std::optional<MyProfile> profile = m_deps.localRepository->myProfileStreamValue();
    if (!profile) {
        profile = m_deps.localRepository->getMyProfile();
    }
    return profile ? std::optional<QString>(profile->id) : std::nullopt;
}

bool MessageSendQueueImpl::isHeldForAnotherAccount(const PendingMessage& row) const
{
    if (row.userGuid.isEmpty()) {
        return false;
    }
    const std::optional<QString> me = myProfileId();
    return !me || *me != row.userGuid;
}

QString MessageSendQueueImpl::openCubits() const
{
    return QString::number(m_deps.openCubits ? m_deps.openCubits->openCubitCount()
                                             : OndrelCubitBase::openCubitCount());
}

AsyncMutex& MessageSendQueueImpl::lockOf(const QString& messageId)
{
    std::shared_ptr<AsyncMutex>& lock = m_locks[messageId];
    if (!lock) {
        lock = std::make_shared<AsyncMutex>();
    }
    return *lock;
}

QCoro::Task<std::optional<PendingMessage>>
MessageSendQueueImpl::updatePendingMessage(QString messageId, PendingMessageChanges changes)
{
    Result<std::optional<PendingMessage>> updated =
        co_await m_deps.pendingMessages->updateFields(messageId, std::move(changes));
    if (!updated) {
        m_log->e(QStringLiteral("Could not update pending message"),
                 {.cause = updated.error(), .context = {{QStringLiteral("messageId"), messageId}}});
        co_return std::nullopt;
    }
    co_return *updated;
}

QStringList MessageSendQueueImpl::packetMessageIds(const PendingMessage& row)
{
    QStringList ids{row.uniqueMessageId};
    if (row.serverGuid && !row.serverGuid->isEmpty() && *row.serverGuid != row.uniqueMessageId) {
        ids.append(*row.serverGuid);
    }
    return ids;
}

QCoro::Task<void> MessageSendQueueImpl::removePackets(PendingMessage row)
{
    auto self = shared_from_this();
    const QStringList ids = packetMessageIds(row);
    Result<QList<StreamingPacketRef>> unsent =
        co_await m_deps.packets->readUnsentRefsForMessageIds(ids);
    if (VoidResult failed = co_await m_deps.packets->deleteForMessageIds(ids)) {
        m_log->e(
            QStringLiteral("Could not remove the packets of a pending message"),
            {.cause = *failed, .context = {{QStringLiteral("messageId"), row.uniqueMessageId}}});
        co_return;
    }
    if (unsent && !unsent->isEmpty()) {
        m_analytics.deletedPackets(row);
    }
}

void MessageSendQueueImpl::deleteLocalAudioFile(const PendingMessage& row)
{
    if (!row.filePath || row.filePath->isEmpty()) {
        return;
    }
    QFile file(*row.filePath);
    if (!file.exists()) {
        return;
    }
    if (!file.remove()) {
        m_log->e(QStringLiteral("Could not delete the audio file for ") + row.uniqueMessageId,
                 {.context = {{QStringLiteral("messageId"), row.uniqueMessageId}}});
    }
}

} // namespace ondrel

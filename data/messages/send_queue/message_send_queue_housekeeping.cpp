// The housekeeping job: packets without a row, rows the service already finished, streams whose
// end never went, takes no recorder owns, rows unrecoverable for a day, and the state of every
// message in progress for analytics. It never sends audio.
#include "api/resilience/network_failure_mapping.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/attachments/attachment_send_queue.h"
#include "domain/messages/recording_manager.h"
#include "domain/messages/streaming_packet_store.h"
#include "domain/session/send_queue_auth_state.h"

namespace ondrel {

bool MessageSendQueueImpl::recorderBusy() const
{
    return m_deps.recordingManager && (m_deps.recordingManager->isRecording() ||
                                       m_deps.recordingManager->isFinishingOrCanceling());
}

bool MessageSendQueueImpl::legacyMigrationPending() const
{
    return m_deps.migrationState && m_deps.migrationState->hasLegacyData();
}

bool MessageSendQueueImpl::isRecorderHeld(const QString& messageId) const
{
    if (!m_deps.recordingManager) {
        return false;
    }
    return m_deps.recordingManager->recordingMessageId() == messageId ||
           m_deps.recordingManager->isHeldByARecorder(messageId);
}

bool MessageSendQueueImpl::holdsAudio(const PendingMessage& row) const
{
    return row.totalPackets >= 2 ||
           (m_sender && m_sender->hasDeliveredAudio(row.uniqueMessageId, false));
}

bool MessageSendQueueImpl::serverHoldsAudio(const Message& message)
{
    return message.audioDelivery == AudioDelivery::streaming && message.durationMs > 0;
}

QCoro::Task<std::optional<bool>> MessageSendQueueImpl::askServerHoldsAudio(PendingMessage row)
{
    auto self = shared_from_this();
    if (!row.serverGuid || row.serverGuid->isEmpty()) {
        co_return false;
    }
    Result<Message> loaded = co_await m_deps.messages->loadMessage(*row.serverGuid);
    if (loaded) {
        co_return serverHoldsAudio(*loaded);
    }
    if (loaded.error().type == OndrelErrorType::notFound || loaded.error().code == 404) {
        co_return false;
    }
    co_return std::nullopt;
}

// ---------------------------------------------------------------- the job

QCoro::Task<VoidResult> MessageSendQueueImpl::runHousekeeping()
{
    auto self = shared_from_this();
    if (m_starter) {
        if (std::optional<Completer<void>> running = m_starter->running()) {
            co_await running->future();
        }
    }
    if (m_deps.recordingManager && m_deps.recordingManager->isRecording()) {
        co_return std::nullopt;
    }
    m_lastSweepAt = m_clock.now();
    const SendingProgress progress = std::exchange(m_progress, SendingProgress{});
    Result<qint64> rows = co_await m_deps.pendingMessages->count();
    Result<qint64> packets = co_await m_deps.packets->count();
    co_await checkForStuckMessages(progress, rows ? *rows : 0, packets ? *packets : 0);
    co_return std::nullopt;
}

QCoro::Task<void> MessageSendQueueImpl::checkForStuckMessages(SendingProgress progress,
                                                              qint64 rowCount, qint64 packetCount)
{
    auto self = shared_from_this();
    // Packets whose row is gone.
    if (Result<QList<StreamingPacketRef>> all = co_await m_deps.packets->readAllRefs()) {
        QStringList seen;
        for (const StreamingPacketRef& ref : *all) {
            if (!seen.contains(ref.messageId)) {
                seen.append(ref.messageId);
            }
        }
        for (const QString& id : seen) {
            Result<std::optional<PendingMessage>> row = co_await m_deps.pendingMessages->read(id);
            if (row && !row->has_value()) {
                m_log->d(QStringLiteral("Reclaiming packets for ") + id +
                         QStringLiteral(": no pending message"));
                const QStringList ids{id};
                co_await m_deps.packets->deleteForMessageIds(ids);
                ++progress.packetsRemoved;
            }
        }
    }

    // Rows the service may have finished.
    const QList<MessageStatus> inProgressOnly{MessageStatus::inprogress};
    Result<QList<PendingMessage>> streaming =
        co_await m_deps.pendingMessages->readAllByStatus(inProgressOnly);
    for (const PendingMessage& row : streaming ? *streaming : QList<PendingMessage>{}) {
        if (!row.serverGuid || row.serverGuid->isEmpty() || isHeldForAnotherAccount(row)) {
            continue;
        }
        const QString id = row.uniqueMessageId;
        Result<Message> loaded = co_await m_deps.messages->loadMessage(*row.serverGuid);
        if (!loaded) {
            const OndrelError& error = loaded.error();
            m_log->e(QStringLiteral("Failed to load message from server on _checkForStuckMessages"),
                     {.cause = error});
            const bool gone = error.type == OndrelErrorType::notFound || error.code == 404 ||
                              (error.type == OndrelErrorType::forbidden &&
                               !ondrelErrorRequestsForceLogout(error));
            if (gone && !sender().isSending(id) &&
                co_await retireUnrecoverableRow(
                    row, false, QStringLiteral("server_") + QString::number(error.code), true)) {
                ++progress.messagesFinished;
            }
            continue;
        }
        const Message server = *loaded;
        const MessageStatus status = server.status;
        if (status == MessageStatus::active || status == MessageStatus::canceled ||
            status == MessageStatus::deleted) {
            m_log->e(QStringLiteral("Message removed from queue."),
                     {.breadCrumbs = {QStringLiteral("MessageGuid:") + *row.serverGuid,
                                      QStringLiteral("Status:MessageStatus.") +
                                          enumToText(kMessageStatusNames, status)}});
            co_await deletePendingMessage(row, DeleteReason::serverCleanup,
                                          status == MessageStatus::active
                                              ? std::optional(MessageSendOutcome::delivered)
                                              : std::nullopt);
            ++progress.messagesFinished;
            continue;
        }
        if (sender().isSending(id)) {
            m_log->d(QStringLiteral("Not recovering ") + id + QStringLiteral(": it is being sent"));
            continue;
        }
        std::optional<StuckMessageDiagnosis> diagnosis = co_await diagnoseStuckMessage(server, row);
        if (diagnosis) {
            co_await endStream(id, EndStreamReason::stuckRecovery, std::nullopt, diagnosis);
            continue;
        }
        if (!co_await hasNothingLeftToSend(row)) {
            continue;
        }
        if (row.totalPackets < row.packetsSent) {
            m_log->e(
                QStringLiteral("Message is in progress but has more packets sent than total "
                               "packets."),
                {.breadCrumbs = {
                     QStringLiteral("MessageGuid:") + *row.serverGuid,
                     QStringLiteral("PacketsSent:") + QString::number(row.packetsSent),
                     QStringLiteral("TotalPackets:") + QString::number(row.totalPackets),
                     QStringLiteral("ServerStatus:") + enumToText(kMessageStatusNames, status)}});
        }
        const bool removeMessage =
            (status == MessageStatus::offline || status == MessageStatus::inprogress) &&
            !holdsAudio(row) && !serverHoldsAudio(server);
        if (co_await retireUnrecoverableRow(
                row, removeMessage,
                QStringLiteral("server_") + enumToText(kMessageStatusNames, status), false)) {
            ++progress.messagesFinished;
        }
    }

    // The messages in progress, reported.
    const QList<MessageStatus> open{MessageStatus::queued, MessageStatus::inprogress};
    Result<QList<PendingMessage>> openRows = co_await m_deps.pendingMessages->readAllByStatus(open);
    const QString me = myProfileId().value_or(QString());
    QList<PendingMessage> inProgress;
    for (const PendingMessage& row : openRows ? *openRows : QList<PendingMessage>{}) {
        if (row.userGuid.isEmpty() || row.userGuid == me) {
            inProgress.append(row);
        }
    }
    Result<qint64> packetsNow = co_await m_deps.packets->count();
    bool noProgress = packetsNow && *packetsNow == packetCount;
    if (rowCount <= 0 && packetCount <= 0) {
        noProgress = false;
    }
    if (!m_socketReady || !m_internetUp) {
        noProgress = false;
    }
    if (progress.packetsSent > 0 || progress.messagesStarted > 0 || progress.packetsRemoved > 0 ||
        progress.attachmentsAdded > 0 || progress.messagesFinished > 0) {
        noProgress = false;
    }
    if (rowCount != inProgress.size()) {
        noProgress = false;
    }
    Result<QList<StreamingPacketRef>> unsent = co_await m_deps.packets->readUnsentRefs();
    QHash<QString, QList<qint64>> unsentById;
    for (const StreamingPacketRef& ref : unsent ? *unsent : QList<StreamingPacketRef>{}) {
        unsentById[ref.messageId].append(ref.sequenceNumber);
    }
    const QString authState =
        m_deps.localRepository
            ? enumToText(kSendQueueAuthStateNames, SendQueueAuth::resolve(*m_deps.localRepository))
            : QStringLiteral("signed_out");
    const DateTime now = DateTime::now(m_clock);
    for (const PendingMessage& row : inProgress) {
        const bool text = row.isTextMessage.value_or(false);
        const DateTime since =
            text || !row.completedAt ? row.createdAt.value_or(now) : *row.completedAt;
        const qint64 afterSend = now.millisecondsSinceEpoch() - since.millisecondsSinceEpoch();
        if (afterSend <= 5000 || isRecorderHeld(row.uniqueMessageId)) {
            continue;
        }
        QList<qint64> sequences = unsentById.value(row.uniqueMessageId);
        std::sort(sequences.begin(), sequences.end());
        qint64 current = -99;
        const auto audio =
            std::find_if(sequences.begin(), sequences.end(), [](qint64 s) { return s >= 0; });
        if (audio != sequences.end()) {
            current = *audio;
        } else if (!sequences.isEmpty()) {
            current = sequences.last();
        }
        const qint64 age =
            row.createdAt
                ? (now.millisecondsSinceEpoch() - row.createdAt->millisecondsSinceEpoch()) / 1000
                : 0;
        m_analytics.track(
            QStringLiteral("Pending Messages In Queue"),
            {{QStringLiteral("message_id"), row.uniqueMessageId},
             {QStringLiteral("packet_count"), QString::number(row.totalPackets)},
             {QStringLiteral("message_status"),
              QStringLiteral("MessageStatus.") + enumToText(kMessageStatusNames, row.status)},
             {QStringLiteral("retry_count"), QString::number(row.sendAttempts)},
             {QStringLiteral("current_sequence"), QString::number(current)},
             {QStringLiteral("packets_sent"), QString::number(row.packetsSent)},
             {QStringLiteral("age_in_seconds"), QString::number(age)},
             {QStringLiteral("stream_is_finished"), text || row.streamFinished.value_or(false)
                                                        ? QStringLiteral("true")
                                                        : QStringLiteral("false")},
             {QStringLiteral("send_queue_start_reason"),
              enumToText(kSendQueueStartReasonNames, m_lastSweepReason)},
             {QStringLiteral("no_progress_was_made"),
              noProgress ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("internet_connected"),
              m_internetUp ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("socket_connected"),
              m_socketReady ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("content_type"), SendQueueAnalytics::contentType(row)},
             {QStringLiteral("auth_state"), authState},
             {QStringLiteral("time_after_send"), QString::number(afterSend)}});
    }

    if (!recorderBusy()) {
        co_await cleanupAbandonedTakes();
    }
}

QCoro::Task<std::optional<StuckMessageDiagnosis>>
MessageSendQueueImpl::diagnoseStuckMessage(Message server, PendingMessage row)
{
    auto self = shared_from_this();
    if (legacyMigrationPending()) {
        m_log->d(QStringLiteral("Skipping stuck check for ") + row.uniqueMessageId +
                 QStringLiteral(": legacy packet migration has not completed"));
        co_return std::nullopt;
    }
    Result<QList<StreamingPacketRef>> unsent =
        co_await m_deps.packets->readUnsentRefsForMessageIds(packetMessageIds(row));
    const QList<StreamingPacketRef> refs = unsent ? *unsent : QList<StreamingPacketRef>{};
    const bool allSent = row.totalPackets - row.packetsSent < 1;
    const bool storeEmpty = allSent || refs.isEmpty();
    const bool onService =
        server.status == MessageStatus::offline || server.status == MessageStatus::inprogress;
    if (!onService || recorderBusy() || !(holdsAudio(row) || serverHoldsAudio(server)) ||
        !storeEmpty || isRecorderHeld(row.uniqueMessageId)) {
        co_return std::nullopt;
    }
    const bool endQueued = std::any_of(refs.begin(), refs.end(), [](const StreamingPacketRef& r) {
        return r.sequenceNumber == StreamingPacket::kEndOfStreamSequence;
    });
    co_return StuckMessageDiagnosis{.reason = allSent ? StuckMessageReason::allPacketsSent
                                                      : StuckMessageReason::packetStoreEmpty,
                                    .status = server.status,
                                    .packetsRemaining = row.totalPackets - row.packetsSent,
                                    .packetsInStore = refs.size(),
                                    .hasEndOfStreamInStore = endQueued};
}

QCoro::Task<bool> MessageSendQueueImpl::hasNothingLeftToSend(PendingMessage row)
{
    auto self = shared_from_this();
    if (row.totalPackets - row.packetsSent < 1) {
        co_return true;
    }
    Result<QList<StreamingPacketRef>> unsent =
        co_await m_deps.packets->readUnsentRefsForMessageIds(packetMessageIds(row));
    co_return unsent && unsent->isEmpty();
}

QCoro::Task<bool> MessageSendQueueImpl::retireUnrecoverableRow(PendingMessage row,
                                                               bool removeMessage, QString reason,
                                                               bool serverMessageGone)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    const DateTime created = row.createdDate(m_clock);
    if (row.isTextMessage.value_or(false) || legacyMigrationPending() || recorderBusy() ||
        m_clock.now() - created.toSysTime() < kRetireAge || isRecorderHeld(id) ||
        isHeldForAnotherAccount(row) || m_retiredReported.contains(id)) {
        co_return false;
    }
    m_retiredReported.insert(id);
    m_log->w(QStringLiteral("Retiring unrecoverable pending message ") + id + QStringLiteral(" (") +
             reason + QStringLiteral(")"));
    m_analytics.track(QStringLiteral("Stuck Message Retired"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("reason"), reason},
                       {QStringLiteral("packets_total"), QString::number(row.totalPackets)},
                       {QStringLiteral("packets_sent"), QString::number(row.packetsSent)},
                       {QStringLiteral("age_in_seconds"),
                        QString::number(std::chrono::duration_cast<std::chrono::seconds>(
                                            m_clock.now() - created.toSysTime())
                                            .count())}});
    if (removeMessage) {
        co_await deleteMessage(id, DeleteReason::stuckRetired, true);
    } else {
        co_await deletePendingMessage(row, DeleteReason::stuckRetired);
    }
    if (serverMessageGone) {
        co_await m_deps.messages->deleteMessage(id, true);
        if (m_deps.attachmentSendQueue) {
            co_await m_deps.attachmentSendQueue->deleteAttachmentsForMessage(id);
        }
    }
    co_return true;
}

QCoro::Task<void> MessageSendQueueImpl::cleanupAbandonedTakes()
{
    auto self = shared_from_this();
    const QList<MessageStatus> open{MessageStatus::queued, MessageStatus::inprogress};
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAllByStatus(open);
    for (const PendingMessage& row : rows ? *rows : QList<PendingMessage>{}) {
        const QString id = row.uniqueMessageId;
        const bool fileTake = row.filePath && !row.filePath->isEmpty();
        if (row.isTextMessage.value_or(false) ||
            (row.streamFinished.value_or(false) && row.totalPackets > 0) || holdsAudio(row) ||
            fileTake || m_clock.now() - row.createdDate(m_clock).toSysTime() < kAbandonedTakeAge ||
            isRecorderHeld(id) || isHeldForAnotherAccount(row)) {
            continue;
        }
        const std::optional<bool> serverHolds = co_await askServerHoldsAudio(row);
        if (!serverHolds || m_retiredReported.contains(id)) {
            continue;
        }
        m_retiredReported.insert(id);
        if (*serverHolds) {
            m_log->d(QStringLiteral("Ending abandoned take ") + id +
                     QStringLiteral(": the server holds its audio"));
            co_await endStream(id, EndStreamReason::stuckRecovery);
        } else {
            m_log->d(QStringLiteral("Deleting abandoned take ") + id + QStringLiteral(": ") +
                     QString::number(row.totalPackets) +
                     QStringLiteral(" packet(s), no recorder owns it"));
            co_await deleteMessage(id, DeleteReason::recorderAbandoned, true);
        }
    }
}

} // namespace ondrel

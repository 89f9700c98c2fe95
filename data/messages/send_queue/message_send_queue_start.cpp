// The start job (rows started on the service in send order, per-conversation lanes, attempts with
// adaptive time-outs, back-offs and the client-id to server-id swap) and the stream hand-off job
// (started takes with unsent packets handed to the packet sender).
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/attachments/attachment_send_queue.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/messages/recording_manager.h"
#include "domain/messages/streaming_packet_store.h"
#include "domain/session/send_queue_auth_state.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

bool isTextRow(const PendingMessage& row)
{
    return row.isTextMessage.value_or(false);
}

bool isStreamedTake(const PendingMessage& row)
{
    return !row.filePath || row.filePath->isEmpty();
}

bool isRetryableStatus(int status)
{
    return (status >= 500 && status <= 599) || status == 429;
}

QString failureKindText(const std::optional<StartMessageFailure>& failure)
{
    return failure ? enumToText(kStartMessageFailureKindNames, failure->kind)
                   : QStringLiteral("transport");
}

} // namespace

// One pass of the start job: what it has seen and which conversations wait.
struct MessageSendQueueImpl::StartPass
{
    SysTime startedAt = {};
    std::optional<QString> recordingId = {};
    QSet<QString> visited = {};
    QSet<QString> blockedLanes = {};
    bool voiceMemoMovedToRoot = false;
};

bool MessageSendQueueImpl::isSingleRequestAudioSend(const PendingMessage& row)
{
    return !isStreamedTake(row) && !isTextRow(row) && row.taggedUserIds.isEmpty() &&
           (!row.serverGuid || row.serverGuid->isEmpty()) && !row.releaseDate && !row.messageData &&
           (row.type == PendingMessageType::channel || row.type == PendingMessageType::voiceMemo);
}

DateTime MessageSendQueueImpl::dateOf(SysTime at)
{
    return DateTime::fromMicrosecondsSinceEpoch(at.time_since_epoch().count(), true);
}

std::chrono::milliseconds MessageSendQueueImpl::startTimeout(bool text) const
{
    return text ? m_textTimeout : m_voiceTimeout;
}

// ---------------------------------------------------------------- the job

QCoro::Task<VoidResult> MessageSendQueueImpl::runStarts()
{
    auto self = shared_from_this();
    m_breakerTrippedMidPass = false;
    updateSenderGate();
    if (const std::optional<SendGate> gate = blockedBy()) {
        m_log->d(describe(*gate) + QStringLiteral(" - not starting messages"));
        co_return std::nullopt;
    }
    SendingProgress progress;
    if (m_deps.calls) {
        co_await sendPendingMessages(progress);
    }
    m_progress.absorb(progress);
    if (progress.messagesStarted > 0) {
        job(m_uploads, QStringLiteral("upload"), jobBody(Job::upload))->kick();
    }
    Completer<void> handoff =
        job(m_handoff, QStringLiteral("handoff"), jobBody(Job::handoff))->kick();
    co_await handoff.future();
    co_return std::nullopt;
}

QCoro::Task<QList<PendingMessage>> MessageSendQueueImpl::queuedInSendOrder()
{
    auto self = shared_from_this();
    const QList<MessageStatus> statuses{MessageStatus::queued, MessageStatus::canceled};
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (!rows) {
        m_log->e(QStringLiteral("Could not read the send queue"), {.cause = rows.error()});
        co_return {};
    }
    QList<PendingMessage> queued;
    QList<PendingMessage> cancelled;
    for (const PendingMessage& row : *rows) {
        (row.status == MessageStatus::queued ? queued : cancelled).append(row);
    }
    queued = inSendOrder(queued);
    cancelled = inSendOrder(cancelled);
    const std::optional<QString> recording =
        m_deps.recordingManager ? m_deps.recordingManager->recordingMessageId() : std::nullopt;
    QList<PendingMessage> out;
    if (recording) {
        const auto live = std::find_if(queued.begin(), queued.end(), [&](const PendingMessage& r) {
            return r.uniqueMessageId == *recording;
        });
        if (live != queued.end()) {
            const QString conversation = live->channelGuid;
            out.append(*live);
            for (const PendingMessage& row : queued) {
                if (row.uniqueMessageId != live->uniqueMessageId && !conversation.isEmpty() &&
                    row.channelGuid == conversation) {
                    out.append(row);
                }
            }
        }
    }
    for (const PendingMessage& row : queued) {
        const bool taken = std::any_of(out.begin(), out.end(), [&](const PendingMessage& r) {
            return r.uniqueMessageId == row.uniqueMessageId;
        });
        if (!taken) {
            out.append(row);
        }
    }
    out.append(cancelled);
    co_return out;
}

QCoro::Task<bool> MessageSendQueueImpl::sendPendingMessages(SendingProgress& progress)
{
    auto self = shared_from_this();
    StartPass pass{.startedAt = m_clock.now(),
                   .recordingId = m_deps.recordingManager
                                      ? m_deps.recordingManager->recordingMessageId()
                                      : std::nullopt};
    QList<PendingMessage> order = co_await queuedInSendOrder();
    m_log->d(QStringLiteral("Found ") + QString::number(order.size()) +
             QStringLiteral(" messages in the Send Queue"));
    bool completed = true;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const std::optional<QString> recording =
            m_deps.recordingManager ? m_deps.recordingManager->recordingMessageId() : std::nullopt;
        if (recording && recording != pass.recordingId) {
            // A recording started during the pass puts its conversation first.
            QList<PendingMessage> reordered = co_await queuedInSendOrder();
            order.clear();
            for (const PendingMessage& row : reordered) {
                if (!pass.visited.contains(row.uniqueMessageId)) {
                    order.append(row);
                }
            }
            pass.recordingId = recording;
            i = -1;
            continue;
        }
        const PendingMessage row = order.at(i);
        if (pass.visited.contains(row.uniqueMessageId)) {
            continue;
        }
        pass.visited.insert(row.uniqueMessageId);
        if (isHeldForAnotherAccount(row)) {
            continue;
        }
        const bool cancelled = row.status == MessageStatus::canceled;
        const bool hasServerStream = row.streamKey && !row.streamKey->isEmpty() && row.serverGuid &&
                                     !row.serverGuid->isEmpty();
        if (cancelled && hasServerStream) {
            co_await ensureCancelPacketQueued(row);
            continue;
        }
        if (cancelled && !row.startAttemptState) {
            co_await dropCancelledMessage(row, 0);
            continue;
        }
        if (!cancelled && isSingleRequestAudioSend(row)) {
            continue;
        }
        if (!cancelled && !row.channelGuid.isEmpty() &&
            pass.blockedLanes.contains(row.channelGuid)) {
            m_log->d(QStringLiteral("Holding ") + row.uniqueMessageId +
                     QStringLiteral(": an earlier message in its conversation has not gone out"));
            continue;
        }
        if (row.minimumRetryTime && row.minimumRetryTime->toSysTime() > pass.startedAt) {
            m_log->d(QStringLiteral("Holding ") + row.uniqueMessageId +
                     QStringLiteral(": backed off until ") +
                     row.minimumRetryTime->toIso8601String());
            blockLane(row, pass, cancelled);
            continue;
        }
        if (!co_await startRow(row, pass, progress)) {
            completed = false;
            break;
        }
        if (m_pendingStarts.remove(row.uniqueMessageId) > 0) {
            m_log->d(QStringLiteral("Cleaning up pending start request tracking for message ") +
                     row.uniqueMessageId);
        }
    }
    co_await scheduleRetryPassForBackedOffMessages(pass.startedAt);
    if (pass.voiceMemoMovedToRoot) {
        scheduleRetryPass(m_clock.now());
    }
    co_return completed;
}

QCoro::Task<bool> MessageSendQueueImpl::startRow(PendingMessage row, StartPass& pass,
                                                 SendingProgress& progress)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    const bool cancelled = row.status == MessageStatus::canceled;
    const bool streamed = isStreamedTake(row);
    const bool text = isTextRow(row);
    const std::optional<StartAttemptState> before = row.startAttemptState;
    const int allowed = cancelled ? 1 : kStartAttempts;

    std::optional<StartMessageOutcome> outcome;
    std::optional<StartMessageFailure> failure;
    int attempts = 0;
    for (int attempt = 0; attempt < allowed && !outcome; ++attempt) {
        if (m_deletesInProgress > 0) {
            break;
        }
        if (!cancelled && m_pendingStarts.contains(id) && !m_pendingStarts.value(id)) {
            break;
        }
        m_pendingStarts.insert(id, true);
        {
            AsyncMutex::Lock lock = co_await lockOf(id).lock();
            Result<std::optional<PendingMessage>> marked =
                co_await m_deps.pendingMessages->updateStartAttempt(id, StartAttemptState::inFlight,
                                                                    std::nullopt);
            const bool gone = !marked || !marked->has_value();
            const bool unwanted =
                !gone && !cancelled &&
                ((**marked).status == MessageStatus::deleted ||
                 (**marked).status == MessageStatus::canceled || !m_pendingStarts.value(id, true));
            if (gone || unwanted) {
                m_log->d(QStringLiteral("Not starting ") + id +
                         QStringLiteral(": it was cancelled before the request went out"));
                if (!gone) {
                    co_await m_deps.pendingMessages->updateStartAttempt(id, before, std::nullopt);
                }
                break;
            }
        }
        const std::chrono::milliseconds timeout =
            cancelled ? std::chrono::milliseconds(kCancelledStartTimeout) : startTimeout(text);
        m_startsInFlight.insert(id);
        m_currentTimeout.add(timeout.count());
        if (!cancelled) {
            m_analytics.track(
                QStringLiteral("Starting Message"),
                {{QStringLiteral("message_id"), id},
                 {QStringLiteral("timeout"), QString::number(timeout.count())},
                 {QStringLiteral("time_since_creation"),
                  QString::number(m_clock.epochMilliseconds() -
                                  row.createdDate(m_clock).millisecondsSinceEpoch())},
                 {QStringLiteral("content_type"), SendQueueAnalytics::contentType(row)},
                 {QStringLiteral("retry_count"), QString::number(row.sendAttempts)}});
        }
        m_log->d(QStringLiteral("Starting ") +
                 (text ? QStringLiteral("text") : QStringLiteral("voice")) +
                 QStringLiteral(" message ") + id + QStringLiteral(" - attempt ") +
                 QString::number(attempt) + QStringLiteral(" with timeout ") +
                 QString::number(timeout.count()) + QStringLiteral("ms"));
        if (m_sendingStage.value() != SendingStage::startingMessage) {
            setSendingStage(SendingStage::startingMessage);
        }
        ++attempts;
        const auto began = m_clock.elapsed();
        auto call = m_deps.calls->start(row, streamed);
        std::optional<StartCallAnswer> answer =
            co_await withTimeout(m_clock, std::move(call), timeout);
        m_startsInFlight.remove(id);
        if (!answer) {
            if (m_internetUp) {
                ++progress.timeouts;
                if (!cancelled) {
                    increaseStartTimeout(row, attempt);
                }
            }
            co_await recordStartAttempt(id, StartAttemptState::timedOut, std::nullopt);
            failure = StartMessageFailure{.kind = StartMessageFailureKind::timeout,
                                          .statusCode = -1,
                                          .errorType = QStringLiteral("TimeoutException")};
            continue;
        }
        if (answer->breakerOpen) {
            co_await m_deps.pendingMessages->updateStartAttempt(id, before, std::nullopt);
            m_log->d(QStringLiteral("Circuit breaker opened mid-pass - abandoning the rest of the "
                                    "queue"));
            m_pendingStarts.remove(id);
            m_breakerTrippedMidPass = true;
            updateSenderGate();
            co_return false;
        }
        if (answer->failure) {
            failure = answer->failure;
            m_log->d(QStringLiteral("Transport failure during start message request: ") +
                     failure->errorType.value_or(QString()));
            if (failure->kind == StartMessageFailureKind::timeout && m_internetUp) {
                ++progress.timeouts;
            }
            co_await recordStartAttempt(id,
                                        failure->kind == StartMessageFailureKind::timeout
                                            ? StartAttemptState::timedOut
                                            : StartAttemptState::failed,
                                        std::nullopt);
            continue;
        }
        if (!answer->outcome) {
            co_await recordStartAttempt(id, StartAttemptState::failed, std::nullopt);
            continue;
        }
        outcome = answer->outcome;
        co_await recordStartAttempt(
            id, outcome->ok ? StartAttemptState::succeeded : StartAttemptState::failed,
            outcome->statusCode);
        if (outcome->ok && outcome->message) {
            if (!cancelled && m_pendingStarts.value(id, true)) {
                m_deps.messages->updateNotNotifiedUsers(
                    outcome->message->messageId,
                    outcome->message->conversationId.value_or(QString()),
                    outcome->message->usersNotAllowedReceiveNotifications);
            }
            if (attempt == 0) {
                setStartTimeout(row, std::chrono::duration_cast<std::chrono::milliseconds>(
                                         m_clock.elapsed() - began));
            }
        }
    }
    if (attempts == kStartAttempts) {
        m_pendingStarts.remove(id);
    }
    const bool deletedDuringStart = m_pendingStarts.contains(id) && !m_pendingStarts.value(id);
    const bool gone = cancelled || deletedDuringStart;

    // ---- started
    if (outcome && outcome->ok && outcome->message) {
        const Message server = *outcome->message;
        if (!cancelled) {
            m_analytics.track(
                QStringLiteral("Starting Message Succeded"),
                {{QStringLiteral("message_id"), id},
                 {QStringLiteral("status_code"), QString::number(outcome->statusCode)}});
        }
        m_log->d(QStringLiteral("Message successfully started: ") + server.messageId +
                 QStringLiteral(" - ") + enumToText(kMessageStatusNames, server.status) +
                 QStringLiteral(" - hasAudio=") +
                 (server.audio ? QStringLiteral("true") : QStringLiteral("false")));
        m_pendingStarts.remove(id);
        if (gone) {
            co_await cancelConfirmedStart(row, server, outcome->streamKey);
            ++progress.messagesStarted;
            co_return true;
        }
        AsyncMutex::Lock lock = co_await lockOf(id).lock();
        Result<std::optional<PendingMessage>> now = co_await m_deps.pendingMessages->read(id);
        if (!now || !now->has_value() || (**now).status == MessageStatus::deleted ||
            (**now).status == MessageStatus::canceled) {
            lock.unlock();
            m_log->d(QStringLiteral("Start of ") + id +
                     QStringLiteral(" confirmed after it was deleted - cancelling instead"));
            co_await cancelConfirmedStart(row, server, outcome->streamKey);
            ++progress.messagesStarted;
            co_return true;
        }
        PendingMessageChanges started{.serverGuid = server.messageId,
                                      .streamKey = outcome->streamKey};
        if (!text) {
            started.status = server.status;
        }
        std::optional<PendingMessage> updated = co_await updatePendingMessage(id, started);
        recordIdSwap(id, server.messageId);
        co_await m_deps.messages->storeMessage(server);
        lock.unlock();
        if (updated && streamed && !text && outcome->streamKey && !outcome->streamKey->isEmpty()) {
            sender().messageStarted(SenderMessage{.messageId = id,
                                                  .serverGuid = server.messageId,
                                                  .streamKey = *outcome->streamKey,
                                                  .createdAt = row.createdDate(m_clock),
                                                  .completedAt = updated->completedAt});
        }
        if (updated && text) {
            co_await trackConversationMessageSent();
            co_await deletePendingMessage(*updated, DeleteReason::sendingFinished);
        }
        if (m_deps.attachmentSendQueue) {
            co_await m_deps.attachmentSendQueue->startUploadAttachmentAfterNewMessage(id);
        }
        ++progress.messagesStarted;
        co_return true;
    }

    // ---- no answer
    if (!outcome || outcome->ok) {
        if (attempts == 0) {
            m_log->d(QStringLiteral("Skipped starting ") + id +
                     QStringLiteral(" - a delete is in progress, or it was cancelled before the "
                                    "request went out"));
            co_return true;
        }
        if (!cancelled && deletedDuringStart) {
            m_log->d(QStringLiteral("Start for ") + id +
                     QStringLiteral(" never answered and the message was deleted meanwhile"));
            co_return true;
        }
        if (!cancelled) {
            m_analytics.track(QStringLiteral("Starting Message Failed"),
                              {{QStringLiteral("message_id"), id},
                               {QStringLiteral("status_code"),
                                QString::number(failure ? failure->statusCode : -1)},
                               {QStringLiteral("response_body"), QStringLiteral("No response")},
                               {QStringLiteral("auth_state"),
                                m_deps.localRepository
                                    ? enumToText(kSendQueueAuthStateNames,
                                                 SendQueueAuth::resolve(*m_deps.localRepository))
                                    : QStringLiteral("signed_out")},
                               {QStringLiteral("error_type"),
                                failure ? failure->errorType.value_or(QString()) : QString()},
                               {QStringLiteral("kind"), failureKindText(failure)}});
        }
        m_log->e(QStringLiteral("Message start failed - ") +
                 (failure ? failureKindText(failure) : QStringLiteral("no response")) +
                 QLatin1Char(' ') + (failure ? failure->errorType.value_or(QString()) : QString()));
        if (cancelled) {
            const SysTime at = m_clock.now() + serverErrorBackoff(row);
            PendingMessageChanges backedOff{.minimumRetryTime = Wrapped<DateTime>{dateOf(at)}};
            co_await updatePendingMessage(id, backedOff);
            scheduleRetryPass(at);
        }
        co_await saveSendAttemptAndWait(row);
        ++progress.errors;
        if (!gone) {
            m_log->d(QStringLiteral("Holding the rest of ") + row.channelGuid +
                     QStringLiteral(" after ") + id + QStringLiteral(": no response"));
        } else {
            m_analytics.track(
                QStringLiteral("Pending Message Cancel Failed"),
                {{QStringLiteral("message_id"), id},
                 {QStringLiteral("status_code"),
                  QString::number(failure ? failure->statusCode : -1)},
                 {QStringLiteral("retry_count"), QString::number(row.sendAttempts + 1)}});
        }
        blockLane(row, pass, gone);
        co_return true;
    }

    // ---- refused
    const int status = outcome->statusCode;
    const bool terminal = (status == 400 || status == 403 || status == 404 || status == 410) &&
                          !outcome->requestsForceLogout;
    const bool memoFolderGone = status == 404 && row.type == PendingMessageType::voiceMemo &&
                                row.folderId && !row.folderId->isEmpty();
    if (!cancelled) {
        m_analytics.track(
            QStringLiteral("Starting Message Failed"),
            {{QStringLiteral("message_id"), id},
             {QStringLiteral("status_code"), QString::number(status)},
             {QStringLiteral("response_body"), outcome->body.value_or(QString())},
             {QStringLiteral("auth_state"),
              m_deps.localRepository ? enumToText(kSendQueueAuthStateNames,
                                                  SendQueueAuth::resolve(*m_deps.localRepository))
                                     : QStringLiteral("signed_out")},
             {QStringLiteral("error_type"),
              outcome->error ? outcome->error->typeName() : QString()},
             {QStringLiteral("kind"), QStringLiteral("http")}});
    }
    if (gone && terminal && !memoFolderGone) {
        co_await dropCancelledMessage(row, status);
        ++progress.errors;
        co_return true;
    }
    if (terminal) {
        if (memoFolderGone) {
            co_await m_clock.delay(std::chrono::seconds(1));
            co_await retryVoiceMemoAtWorkspaceRoot(row, true, std::nullopt);
            pass.voiceMemoMovedToRoot = true;
        } else {
            m_pendingStarts.remove(id);
            m_log->e(QStringLiteral("Message will not be sent ") + id + QStringLiteral(" - ") +
                     QString::number(status) + QStringLiteral(" - ") +
                     outcome->body.value_or(QString()));
            Result<std::optional<PendingMessage>> now = co_await m_deps.pendingMessages->read(id);
            if (now && !now->has_value()) {
                co_await escalateIfConversationGone(row.channelGuid, status);
                co_await m_deps.messages->deleteMessage(id, true);
                if (m_deps.attachmentSendQueue) {
                    co_await m_deps.attachmentSendQueue->deleteAttachmentsForMessage(id);
                }
            } else if (now) {
                co_await discardUndeliverableMessage(**now, QStringLiteral("_sendPendingMessages"),
                                                     status, true);
            }
        }
        ++progress.errors;
        co_return true;
    }
    if (isRetryableStatus(status) || status == 401) {
        const std::chrono::microseconds wait = startRetryBackoff(row, *outcome);
        const SysTime at = m_clock.now() + wait;
        PendingMessageChanges backedOff{.minimumRetryTime = Wrapped<DateTime>{dateOf(at)}};
        co_await updatePendingMessage(id, backedOff);
        m_log->d(QStringLiteral("Start for ") + id + QStringLiteral(" failed with ") +
                 QString::number(status) + QStringLiteral(" - retrying in ") +
                 QString::number(double(wait.count()) / 1e6, 'f', 1) + QStringLiteral("s"));
        scheduleRetryPass(at);
    }
    co_await saveSendAttemptAndWait(row);
    blockLane(row, pass, gone);
    if (gone) {
        m_analytics.track(QStringLiteral("Pending Message Cancel Failed"),
                          {{QStringLiteral("message_id"), id},
                           {QStringLiteral("status_code"), QString::number(status)},
                           {QStringLiteral("retry_count"), QString::number(row.sendAttempts + 1)}});
    }
    ++progress.errors;
    co_return true;
}

// ---------------------------------------------------------------- helpers of the start job

QCoro::Task<void> MessageSendQueueImpl::recordStartAttempt(QString messageId,
                                                           std::optional<StartAttemptState> state,
                                                           std::optional<qint64> statusCode)
{
    auto self = shared_from_this();
    AsyncMutex::Lock lock = co_await lockOf(messageId).lock();
    Result<std::optional<PendingMessage>> written =
        co_await m_deps.pendingMessages->updateStartAttempt(messageId, state, statusCode);
    if (!written) {
        m_log->e(QStringLiteral("Could not record the start attempt for ") + messageId,
                 {.cause = written.error()});
    }
}

void MessageSendQueueImpl::setStartTimeout(const PendingMessage& row,
                                           std::chrono::milliseconds measured)
{
    std::chrono::milliseconds& current = isTextRow(row) ? m_textTimeout : m_voiceTimeout;
    const qint64 x = std::max<qint64>(measured.count(), 3000);
    const qint64 candidate = qRound64(1.1 * double(x));
    if (candidate < current.count() / 2.0) {
        current = std::chrono::milliseconds(candidate);
        m_currentTimeout.add(candidate);
    }
}

void MessageSendQueueImpl::increaseStartTimeout(const PendingMessage& row, int attempt)
{
    std::chrono::milliseconds& current = isTextRow(row) ? m_textTimeout : m_voiceTimeout;
    const std::chrono::milliseconds candidate = current * 3;
    if (candidate < std::chrono::seconds(60)) {
        current = candidate;
        m_currentTimeout.add(candidate.count());
    }
    m_log->d(QStringLiteral("Timeout starting ") +
             (isTextRow(row) ? QStringLiteral("text") : QStringLiteral("voice")) +
             QStringLiteral(" message ") + row.uniqueMessageId + QStringLiteral(" - attempt ") +
             QString::number(attempt) + QStringLiteral(" - increased timeout to ") +
             QString::number(current.count()) + QStringLiteral("ms"));
}

std::chrono::microseconds MessageSendQueueImpl::serverErrorBackoff(const PendingMessage& row) const
{
    const qint64 n = std::clamp<qint64>(row.sendAttempts, 0, 5);
    const std::chrono::seconds base =
        std::min(std::chrono::seconds(10 * (qint64(1) << n)), std::chrono::seconds(120));
    return jittered(base);
}

std::chrono::microseconds
MessageSendQueueImpl::startRetryBackoff(const PendingMessage& row,
                                        const StartMessageOutcome& outcome) const
{
    const int status = outcome.statusCode;
    if (!isRetryableStatus(status)) {
        return jittered(std::chrono::seconds(60));
    }
    if (outcome.retryAfter) {
        return *outcome.retryAfter;
    }
    if (status == 429 && outcome.body &&
        outcome.body->contains(QLatin1String("Could not start message right now"))) {
        return jittered(std::chrono::seconds(2));
    }
    if (status == 429 && row.sendAttempts >= 1) {
        const qint64 n = std::min<qint64>(row.sendAttempts, 5) - 1;
        return jittered(
            std::min(std::chrono::seconds(30 * (qint64(1) << n)), std::chrono::seconds(120)));
    }
    return serverErrorBackoff(row);
}

QCoro::Task<void> MessageSendQueueImpl::saveSendAttemptAndWait(PendingMessage row)
{
    auto self = shared_from_this();
    co_await m_clock.delay(std::chrono::seconds(1));
    PendingMessageChanges attempted{.increaseSendAttempts = true};
    co_await updatePendingMessage(row.uniqueMessageId, attempted);
}

bool MessageSendQueueImpl::canBypassSendOrder(const PendingMessage& row) const
{
    if (!m_socketReady || row.sendAttempts < 3) {
        return false;
    }
    const DateTime since =
        !isTextRow(row) && row.completedAt ? *row.completedAt : row.createdDate(m_clock);
    return m_clock.now() - since.toSysTime() >= kBypassAfter;
}

void MessageSendQueueImpl::blockLane(const PendingMessage& row, StartPass& pass,
                                     bool cancelledOrDeleted)
{
    if (row.channelGuid.isEmpty() || cancelledOrDeleted) {
        return;
    }
    if (!canBypassSendOrder(row)) {
        pass.blockedLanes.insert(row.channelGuid);
        return;
    }
    if (m_bypassReported.contains(row.uniqueMessageId)) {
        return;
    }
    m_bypassReported.insert(row.uniqueMessageId);
    const qint64 age = std::chrono::duration_cast<std::chrono::seconds>(
                           m_clock.now() - row.createdDate(m_clock).toSysTime())
                           .count();
    m_log->e(QStringLiteral("Sending past ") + row.uniqueMessageId +
                 QStringLiteral(" out of order: stuck ") + QString::number(age) +
                 QStringLiteral("s over ") + QString::number(row.sendAttempts) +
                 QStringLiteral(" passes"),
             {.breadCrumbs = {QStringLiteral("ConversationId:") + row.channelGuid}});
    m_analytics.track(QStringLiteral("Send Order Bypassed"),
                      {{QStringLiteral("message_id"), row.uniqueMessageId},
                       {QStringLiteral("conversation_id"), row.channelGuid},
                       {QStringLiteral("age_in_seconds"), QString::number(age)},
                       {QStringLiteral("retry_count"), QString::number(row.sendAttempts)},
                       {QStringLiteral("content_type"), SendQueueAnalytics::contentType(row)}});
}

QCoro::Task<void> MessageSendQueueImpl::ensureCancelPacketQueued(PendingMessage row)
{
    auto self = shared_from_this();
    StreamingPacket cancel = StreamingPacket::cancel(row.uniqueMessageId);
    Result<bool> stored = co_await m_deps.packets->contains(cancel);
    if (stored && !*stored) {
        co_await addPacket(cancel);
    }
}

QCoro::Task<void> MessageSendQueueImpl::dropCancelledMessage(PendingMessage row, int statusCode)
{
    auto self = shared_from_this();
    m_log->d(QStringLiteral("Start of cancelled ") + row.uniqueMessageId +
             QStringLiteral(" refused with ") + QString::number(statusCode) +
             QStringLiteral(" - nothing to cancel"));
    m_analytics.track(QStringLiteral("Pending Message Cancel Succeeded"),
                      {{QStringLiteral("message_id"), row.uniqueMessageId},
                       {QStringLiteral("status_code"), QString::number(statusCode)},
                       {QStringLiteral("was_not_found"), QStringLiteral("true")}});
    co_await deletePendingMessage(row, DeleteReason::userCanceled);
}

QCoro::Task<void> MessageSendQueueImpl::cancelConfirmedStart(PendingMessage row, Message server,
                                                             std::optional<QString> streamKey)
{
    auto self = shared_from_this();
    if (!streamKey || streamKey->isEmpty()) {
        co_await deleteConfirmedStart(std::move(row), std::move(server));
        co_return;
    }
    m_log->d(QStringLiteral("Start of cancelled ") + row.uniqueMessageId +
             QStringLiteral(" confirmed - queuing its cancel packet"));
    PendingMessageChanges started{.serverGuid = server.messageId, .streamKey = *streamKey};
    co_await updatePendingMessage(row.uniqueMessageId, started);
    co_await ensureCancelPacketQueued(row);
}

QCoro::Task<void> MessageSendQueueImpl::deleteConfirmedStart(PendingMessage row, Message server)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    m_log->d(QStringLiteral("Start of cancelled ") + id +
             QStringLiteral(" confirmed without a stream key - deleting ") + server.messageId);
    m_analytics.track(QStringLiteral("Pending Message Cancel Sent"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("server_message_id"), server.messageId}});
    VoidResult failed = co_await m_deps.messages->deleteMessage(server.messageId, false);
    if (!failed || failed->code == 404 || (failed->code >= 200 && failed->code <= 299)) {
        m_analytics.track(QStringLiteral("Pending Message Cancel Succeeded"),
                          {{QStringLiteral("message_id"), id},
                           {QStringLiteral("was_not_found"),
                            failed ? QStringLiteral("true") : QStringLiteral("false")}});
        co_await deletePendingMessage(row, DeleteReason::userCanceled);
        co_return;
    }
    m_log->w(
        QStringLiteral("Delete of cancelled ") + server.messageId +
        QStringLiteral(" failed with ") +
        (failed->code != 0 ? QString::number(failed->code) : ondrelErrorTypeName(failed->type)) +
        QStringLiteral(" - retrying"));
    m_analytics.track(QStringLiteral("Pending Message Cancel Failed"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("status_code"), QString::number(failed->code)},
                       {QStringLiteral("retry_count"), QString::number(row.sendAttempts + 1)}});
    const SysTime at = m_clock.now() + jittered(std::chrono::seconds(60));
    PendingMessageChanges retrying{.serverGuid = server.messageId,
                                   .minimumRetryTime = Wrapped<DateTime>{dateOf(at)}};
    co_await updatePendingMessage(id, retrying);
    scheduleRetryPass(at);
}

QCoro::Task<bool> MessageSendQueueImpl::escalateIfConversationGone(QString conversationId,
                                                                   int statusCode)
{
    auto self = shared_from_this();
    if (statusCode != 404 || conversationId.isEmpty() || !m_deps.conversations) {
        co_return false;
    }
    co_await m_deps.conversations->handleNotFoundError(conversationId);
    co_return true;
}

QCoro::Task<void> MessageSendQueueImpl::discardUndeliverableMessage(PendingMessage row,
                                                                    QString caller, int statusCode,
                                                                    bool mayRemoveConversation)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    if (mayRemoveConversation) {
        co_await escalateIfConversationGone(row.channelGuid, statusCode);
    }
    deleteLocalAudioFile(row);
    co_await deletePendingMessage(row, DeleteReason::badMessage);
    co_await m_deps.messages->deleteMessage(id, true);
    if (m_deps.attachmentSendQueue) {
        co_await m_deps.attachmentSendQueue->deleteAttachmentsForMessage(id);
    }
    m_log->e(QStringLiteral("Message will not be sent ") + id + QStringLiteral(" - ") +
             QString::number(statusCode) + QStringLiteral(" - discarded by ") + caller);
    if (statusCode == 400) {
        m_analytics.track(
            QStringLiteral("Custom Error"),
            {{QStringLiteral("error"),
              QStringLiteral("Message discarded: the server rejected the start body with 400 (") +
                  caller + QStringLiteral("), and the recording was deleted")},
             {QStringLiteral("event_id"), m_newClientId()},
             {QStringLiteral("message_id"), id},
             {QStringLiteral("conversation_id"), row.channelGuid}});
    }
}

QCoro::Task<void>
MessageSendQueueImpl::retryVoiceMemoAtWorkspaceRoot(PendingMessage row, bool increaseSendAttempts,
                                                    std::optional<MessageStatus> status)
{
    auto self = shared_from_this();
    m_log->w(QStringLiteral("Voice memo ") + row.uniqueMessageId +
             QStringLiteral(" got a 404; its folder is gone. Retrying at the workspace root."));
    PendingMessageChanges changes{.status = status,
                                  .folderId = Wrapped<QString>{},
                                  .increaseSendAttempts = increaseSendAttempts};
    co_await updatePendingMessage(row.uniqueMessageId, changes);
}

QCoro::Task<void> MessageSendQueueImpl::scheduleRetryPassForBackedOffMessages(SysTime passStart)
{
    auto self = shared_from_this();
    const QList<MessageStatus> statuses{MessageStatus::queued, MessageStatus::failed,
                                        MessageStatus::canceled};
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (!rows) {
        co_return;
    }
    std::optional<SysTime> earliest;
    for (const PendingMessage& row : *rows) {
        if (row.minimumRetryTime && row.minimumRetryTime->toSysTime() > passStart) {
            const SysTime at = row.minimumRetryTime->toSysTime();
            earliest = earliest ? std::min(*earliest, at) : at;
        }
    }
    if (earliest) {
        scheduleRetryPass(*earliest);
    }
}

// ---------------------------------------------------------------- stream hand-off job

QCoro::Task<VoidResult> MessageSendQueueImpl::runHandoff()
{
    auto self = shared_from_this();
    if (blockedBy()) {
        co_return std::nullopt;
    }
    SendingProgress progress;
    co_await processPackets(progress);
    m_progress.absorb(progress);
    co_return std::nullopt;
}

QCoro::Task<void> MessageSendQueueImpl::processPackets(SendingProgress& progress)
{
    auto self = shared_from_this();
    setSendingStage(SendingStage::streamingPackets);
    Result<QList<StreamingPacketRef>> refs = co_await m_deps.packets->readUnsentRefs();
    if (!refs) {
        m_log->e(QStringLiteral("Packet phase failed"), {.cause = refs.error()});
        co_return;
    }
    QStringList order;
    QHash<QString, QList<qint64>> groups;
    for (const StreamingPacketRef& ref : *refs) {
        if (!groups.contains(ref.messageId)) {
            order.append(ref.messageId);
        }
        groups[ref.messageId].append(ref.sequenceNumber);
    }
    for (const QString& id : order) {
        Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(id);
        if (!read) {
            m_log->e(QStringLiteral("Packet phase failed"), {.cause = read.error()});
            co_return;
        }
        if (!read->has_value()) {
            const QStringList ids{id};
            co_await m_deps.packets->deleteForMessageIds(ids);
            ++progress.packetsRemoved;
            continue;
        }
        const PendingMessage row = **read;
        if (isHeldForAnotherAccount(row)) {
            continue;
        }
        std::optional<Message> local;
        if (row.serverGuid && !row.serverGuid->isEmpty()) {
            local = co_await m_deps.messages->readOne(*row.serverGuid);
        }
        const bool hasCancel = groups.value(id).contains(StreamingPacket::kCancelSequence);
        const bool started = isStartedOnService(row);
        // Only a status the service gave as `active` counts as delivered; a status this build
        // cannot read is never taken for it (the mappers read it as `processing`).
        const bool activeOnServer = (started && row.status == MessageStatus::active) ||
                                    (local && local->status == MessageStatus::active);
        const bool unwanted = activeOnServer || row.status == MessageStatus::deleted ||
                              (local && local->status == MessageStatus::deleted);
        if (!hasCancel && unwanted) {
            m_log->e(QStringLiteral("message in status ") +
                     enumToText(kMessageStatusNames, row.status) +
                     QStringLiteral(". Removing packets"));
            ++progress.packetsRemoved;
            co_await deletePendingMessage(
                row, DeleteReason::serverCleanup,
                activeOnServer ? std::optional(MessageSendOutcome::delivered) : std::nullopt);
            continue;
        }
        if (!started) {
            ++progress.packetsSkipped;
            continue;
        }
        m_lastHandOffAt.add(DateTime::now(m_clock));
        sender().messageStarted(SenderMessage{.messageId = id,
                                              .serverGuid = *row.serverGuid,
                                              .streamKey = *row.streamKey,
                                              .createdAt = row.createdDate(m_clock),
                                              .completedAt = row.completedAt});
    }
    for (const QString& id : sender().messageIds()) {
        Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(id);
        if (read && !read->has_value()) {
            co_await sender().drop(id);
        }
    }
}

} // namespace ondrel

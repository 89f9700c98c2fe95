// The upload job and the completion of takes recorded to a file: a plain conversation message or
// voice memo made in one request, every other file take completed after its start, with the
// retry times, discards and the settling of messages the service already holds.
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_failure_mapping.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/attachments/attachment_repository.h"
#include "domain/attachments/attachment_send_queue.h"
#include "domain/messages/bytes_packets_data_source.h"
#include "domain/session/send_queue_auth_state.h"
#include "platform/async/run_blocking.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace ondrel {

namespace {

bool hasUploadableAudio(const PendingMessage& row)
{
    return row.filePath && !row.filePath->isEmpty();
}

// Removes the id from the set when the operation ends, however it ends.
class InSet
{
public:
    InSet(QSet<QString>& set, QString id) : m_set(set), m_id(std::move(id)) { m_set.insert(m_id); }
    ~InSet() { m_set.remove(m_id); }
    InSet(const InSet&) = delete;
    InSet& operator=(const InSet&) = delete;

private:
    QSet<QString>& m_set;
    QString m_id;
};

} // namespace

// A recorded file as read from disk. A file that is not there, or empty, holds no audio; one that
// is there but cannot be read (locked, refused, a read error) still holds the recording and is
// tried again later.
struct MessageSendQueueImpl::AudioFile
{
    enum class State { read, missing, unreadable };
    State state = State::missing;
    QByteArray bytes = {};
    QString problem = {};
};

QCoro::Task<MessageSendQueueImpl::AudioFile> MessageSendQueueImpl::readAudioFile(QString path)
{
    auto reading = runBlocking([path] {
        QString local = path;
        if (local.startsWith(QLatin1String("file:"))) {
            local = QUrl(local).toLocalFile();
        }
        const QFileInfo info(local);
        if (!info.exists()) {
            return AudioFile{.state = AudioFile::State::missing};
        }
        QFile file(local);
        if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
            return AudioFile{.state = AudioFile::State::unreadable,
                             .problem =
                                 info.isDir() ? QStringLiteral("not a file") : file.errorString()};
        }
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return AudioFile{.state = AudioFile::State::unreadable, .problem = file.errorString()};
        }
        return AudioFile{.state =
                             bytes.isEmpty() ? AudioFile::State::missing : AudioFile::State::read,
                         .bytes = std::move(bytes)};
    });
    co_return co_await reading;
}

QCoro::Task<void> MessageSendQueueImpl::keepUnreadable(PendingMessage row, QString problem)
{
    auto self = shared_from_this();
    m_log->e(QStringLiteral("Could not read the audio file of ") + row.uniqueMessageId +
                 QStringLiteral(" - keeping it for a retry"),
             {.context = {{QStringLiteral("messageId"), row.uniqueMessageId},
                          {QStringLiteral("problem"), problem}}});
    const SysTime at = m_clock.now() + jittered(std::chrono::seconds(60));
    PendingMessageChanges kept{.status = MessageStatus::failed,
                               .minimumRetryTime = Wrapped<DateTime>{dateOf(at)}};
    co_await updatePendingMessage(row.uniqueMessageId, kept);
    scheduleRetryPass(at);
}

// ---------------------------------------------------------------- the job

QCoro::Task<VoidResult> MessageSendQueueImpl::runUploads()
{
    auto self = shared_from_this();
    if (m_starter) {
        if (std::optional<Completer<void>> running = m_starter->running()) {
            co_await running->future();
        }
    }
    if (const std::optional<SendGate> gate = blockedBy()) {
        m_log->d(describe(*gate) + QStringLiteral(" - not uploading"));
        co_return std::nullopt;
    }
    if (m_deps.calls) {
        co_await uploadPendingAudioFiles();
    }
    co_return std::nullopt;
}

bool MessageSendQueueImpl::uploadsHeld() const
{
    return m_deps.circuitBreaker->isOpen() || m_breakerTrippedMidPass ||
           (m_deps.localRepository &&
            SendQueueAuth::resolve(*m_deps.localRepository) == SendQueueAuthState::awaitingReauth);
}

QCoro::Task<void> MessageSendQueueImpl::uploadPendingAudioFiles()
{
    auto self = shared_from_this();
    const QList<MessageStatus> statuses{MessageStatus::queued};
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAllByStatus(statuses);
    if (!rows) {
        m_log->e(QStringLiteral("Could not read the pending uploads"), {.cause = rows.error()});
        co_return;
    }
    const DateTime now = DateTime::now(m_clock);
    QList<PendingMessage> due;
    for (const PendingMessage& row : *rows) {
        if (!row.minimumRetryTime || !(*row.minimumRetryTime > now)) {
            due.append(row);
        }
    }
    due = inSendOrder(due);
    m_log->d(QStringLiteral("Found ") + QString::number(due.size()) +
             QStringLiteral(" messages with pending status"));
    for (const PendingMessage& row : due) {
        const QString id = row.uniqueMessageId;
        if (m_uploading.contains(id) || isHeldForAnotherAccount(row)) {
            continue;
        }
        if (uploadsHeld()) {
            break;
        }
        if (!hasUploadableAudio(row)) {
            m_log->d(QStringLiteral("Skipping completion for ") + id +
                     QStringLiteral(" - no audio to upload yet"));
            continue;
        }
        if (uploadsHeld()) {
            break;
        }
        if (co_await completeOne(id)) {
            m_analytics.track(QStringLiteral("Message Successfilly Sent"),
                              {{QStringLiteral("message_id"), id}});
        }
    }
}

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::completeOne(QString messageId)
{
    auto self = shared_from_this();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (read && read->has_value()) {
        const PendingMessage& row = **read;
        if (!hasUploadableAudio(row)) {
            m_log->d(QStringLiteral("Skipping completion for ") + messageId +
                     QStringLiteral(" - no audio to upload"));
            co_return std::nullopt;
        }
        if (isSingleRequestAudioSend(row)) {
            co_return co_await sendSingleRequestAudioMessage(messageId);
        }
    }
    co_return co_await finish(messageId);
}

QCoro::Task<bool> MessageSendQueueImpl::canCompleteBySending(PendingMessage row)
{
    auto self = shared_from_this();
    if (isSingleRequestAudioSend(row)) {
        co_return true;
    }
    if (row.isTextMessage.value_or(false)) {
        co_return false;
    }
    std::optional<Message> local = co_await m_deps.messages->readOne(row.uniqueMessageId);
    co_return local && !local->isTextMessage.value_or(false) &&
        local->audioDelivery != AudioDelivery::streaming;
}

// ---------------------------------------------------------------- one request

QCoro::Task<std::optional<Message>>
MessageSendQueueImpl::sendSingleRequestAudioMessage(QString messageId)
{
    auto self = shared_from_this();
    if (m_completing.contains(messageId)) {
        m_log->d(QStringLiteral("Completion already in progress for ") + messageId +
                 QStringLiteral(", skipping concurrent attempt"));
        co_return std::nullopt;
    }
    InSet completing(m_completing, messageId);
    std::optional<Message> local = co_await m_deps.messages->readOne(messageId);
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!local || !read || !read->has_value() || local->isTextMessage.value_or(false)) {
        co_return std::nullopt;
    }
    const PendingMessage row = **read;
    if (!hasUploadableAudio(row)) {
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messagePathNotFound);
        co_return std::nullopt;
    }
    if (row.type == PendingMessageType::channel && row.channelGuid.isEmpty()) {
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messageWrongType);
        co_return std::nullopt;
    }
    AudioFile file = co_await readAudioFile(*row.filePath);
    if (file.state == AudioFile::State::unreadable) {
        co_await keepUnreadable(row, file.problem);
        co_return std::nullopt;
    }
    if (file.state == AudioFile::State::missing) {
        co_await m_deps.messages->deleteMessage(messageId, false);
        co_await deletePendingMessage(row, DeleteReason::noData);
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messageBytesNotFound);
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Sending audio message ") + messageId + QStringLiteral(" (") +
             QString::number(file.bytes.size()) + QStringLiteral(" bytes, type ") +
             enumToText(kPendingMessageTypeNames, row.type) + QStringLiteral(")"));
    m_analytics.track(QStringLiteral("Starting Message"),
                      {{QStringLiteral("message_id"), messageId},
                       {QStringLiteral("timeout"),
                        QString::number(startTimeout(row.isTextMessage.value_or(false)).count())},
                       {QStringLiteral("time_since_creation"),
                        QString::number(m_clock.epochMilliseconds() -
                                        row.createdDate(m_clock).millisecondsSinceEpoch())},
                       {QStringLiteral("content_type"), SendQueueAnalytics::contentType(row)},
                       {QStringLiteral("retry_count"), QString::number(row.sendAttempts)}});
    Result<Message> sent = co_await m_deps.calls->sendRecordedAudio(row, file.bytes);
    if (!sent) {
        co_await handleSingleRequestSendFailure(row, sent.error());
        co_return std::nullopt;
    }
    Message message = *sent;
    message.notify = false;
    m_log->d(QStringLiteral("Audio message sent: ") + message.messageId + QStringLiteral(" - ") +
             enumToText(kMessageStatusNames, message.status));
    m_analytics.track(QStringLiteral("Starting Message Succeded"),
                      {{QStringLiteral("message_id"), messageId},
                       {QStringLiteral("status_code"), QStringLiteral("200")}});
    recordIdSwap(messageId, message.messageId);
    co_await m_deps.messages->storeMessage(message);
    co_await remapAttachmentsToServerMessage(messageId, message.messageId);
    if (m_deps.attachmentSendQueue) {
        co_await m_deps.attachmentSendQueue->startUploadAttachmentAfterNewMessage(
            message.messageId);
    }
    co_await deletePendingMessage(row, DeleteReason::sendingFinished);
    deleteLocalAudioFile(row);
    if (m_deps.bytesPackets) {
        co_await m_deps.bytesPackets->remove(messageId);
    }
    co_return message;
}

QCoro::Task<void> MessageSendQueueImpl::handleSingleRequestSendFailure(PendingMessage row,
                                                                       OndrelError error)
{
    auto self = shared_from_this();
    const QString id = row.uniqueMessageId;
    const StartMessageFailure failure = StartMessageFailure::fromOndrelError(error);
    m_analytics.track(
        QStringLiteral("Starting Message Failed"),
        {{QStringLiteral("message_id"), id},
         {QStringLiteral("status_code"), QString::number(failure.statusCode)},
         {QStringLiteral("response_body"), error.message},
         {QStringLiteral("auth_state"),
          m_deps.localRepository ? enumToText(kSendQueueAuthStateNames,
                                              SendQueueAuth::resolve(*m_deps.localRepository))
                                 : QStringLiteral("signed_out")},
         {QStringLiteral("error_type"), failure.errorType.value_or(QString())},
         {QStringLiteral("kind"), enumToText(kStartMessageFailureKindNames, failure.kind)}});
    m_analytics.track(QStringLiteral("Completing Message Failed"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("status_code"), QString::number(failure.statusCode)},
                       {QStringLiteral("response_body"), error.message}});
    const int code = error.code;
    const bool memoFolderGone = code == 404 && row.type == PendingMessageType::voiceMemo &&
                                row.folderId && !row.folderId->isEmpty();
    if ((code == 400 || code == 403 || code == 404 || code == 410) &&
        !ondrelErrorRequestsForceLogout(error) && !memoFolderGone) {
        co_await discardUndeliverableMessage(row, QStringLiteral("_sendSingleRequestAudioMessage"),
                                             code, true);
        co_return;
    }
    std::optional<SysTime> retryAt;
    if (memoFolderGone) {
        co_await retryVoiceMemoAtWorkspaceRoot(row, false, MessageStatus::failed);
    } else {
        std::optional<std::chrono::seconds> wait;
        if (error.retryAfter) {
            wait = std::chrono::duration_cast<std::chrono::seconds>(*error.retryAfter);
        }
        retryAt = uploadRetryAt(
            wait, failure.statusCode >= 1 ? std::optional<int>(failure.statusCode) : std::nullopt);
        PendingMessageChanges failed{.status = MessageStatus::failed};
        if (retryAt) {
            failed.minimumRetryTime = Wrapped<DateTime>{dateOf(*retryAt)};
        }
        co_await updatePendingMessage(id, failed);
        if (m_deps.attachmentSendQueue) {
            co_await m_deps.attachmentSendQueue->startUploadAttachmentAfterNewMessage(id);
        }
    }
    if (retryAt) {
        scheduleRetryPass(*retryAt);
    }
    trackMessageSendingFailed(id, MessageSendFailureReason::noConnectionWithServer);
}

std::optional<SysTime>
MessageSendQueueImpl::uploadRetryAt(std::optional<std::chrono::seconds> retryAfter,
                                    std::optional<int> statusCode) const
{
    const SysTime now = m_clock.now();
    if (!statusCode) {
        return m_internetUp ? std::optional<SysTime>(now + jittered(std::chrono::seconds(15)))
                            : std::nullopt;
    }
    const int status = *statusCode;
    if ((status >= 500 && status <= 599) || status == 429) {
        if (retryAfter) {
            return now + std::min(*retryAfter, kMaxRetryAfter);
        }
        return now + jittered(std::chrono::seconds(60));
    }
    if (status == 401) {
        return now + jittered(std::chrono::seconds(60));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- completion

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::finish(QString messageId)
{
    auto self = shared_from_this();
    if (m_completing.contains(messageId)) {
        m_log->d(QStringLiteral("Completion already in progress for ") + messageId +
                 QStringLiteral(", skipping concurrent attempt"));
        co_return std::nullopt;
    }
    InSet completing(m_completing, messageId);
    co_return co_await finishInternal(messageId);
}

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::finishInternal(QString messageId)
{
    auto self = shared_from_this();
    std::optional<Message> local = co_await m_deps.messages->readOne(messageId);
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    const bool rowExists = read && read->has_value();
    if (!local) {
        m_log->e(QStringLiteral("Message not found for completion - ") + messageId);
        if (rowExists && !m_notFoundReported.contains(messageId)) {
            m_notFoundReported.insert(messageId);
            trackMessageSendingFailed(messageId, MessageSendFailureReason::messageNotFound);
        }
        co_return std::nullopt;
    }
    if (local->isTextMessage.value_or(false) || local->audioDelivery == AudioDelivery::streaming) {
        co_return std::nullopt;
    }
    if (!rowExists || local->status == MessageStatus::queued) {
        m_log->e(QStringLiteral("Pending message not found or not started - ") +
                 (rowExists ? (**read).uniqueMessageId : QString()) + QStringLiteral(" - ") +
                 enumToText(kMessageStatusNames, local->status) + QStringLiteral(" - ") +
                 local->messageId);
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messageNotStarted);
        co_return std::nullopt;
    }
    const PendingMessage row = **read;
    if (!hasUploadableAudio(row)) {
        m_log->e(QStringLiteral("Pending message has no audio to upload - ") + messageId);
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messagePathNotFound);
        co_return std::nullopt;
    }
    AudioFile file = co_await readAudioFile(*row.filePath);
    if (file.state == AudioFile::State::unreadable) {
        co_await keepUnreadable(row, file.problem);
        co_return std::nullopt;
    }
    if (file.state == AudioFile::State::missing) {
        Settled settled = co_await settleIfDeliveredOnServer(row);
        if (settled.delivered || settled.isUnanswered) {
            co_return settled.delivered;
        }
        co_await m_deps.messages->deleteMessage(messageId, false);
        co_await deletePendingMessage(row, DeleteReason::noData);
        trackMessageSendingFailed(messageId, MessageSendFailureReason::messageBytesNotFound);
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Attempting to send ") + QString::number(file.bytes.size()) +
             QStringLiteral(" bytes of data message: ") + messageId + QLatin1Char(' '));
    CompletionAnswer answer =
        co_await m_deps.calls->complete(local->messageId, local->durationMs, file.bytes);
    if (answer.message) {
        m_log->d(QStringLiteral("Message successfully sent: ") + answer.message->messageId);
        co_await m_deps.messages->storeMessage(*answer.message);
        co_await deletePendingMessage(row, DeleteReason::sendingFinished);
        deleteLocalAudioFile(row);
        if (m_deps.bytesPackets) {
            co_await m_deps.bytesPackets->remove(messageId);
        }
        co_return answer.message;
    }
    const bool failed = !(answer.answered && answer.statusCode && *answer.statusCode >= 200 &&
                          *answer.statusCode < 300);
    if (failed) {
        m_log->e(QStringLiteral("Failed sending message"),
                 {.context = {{QStringLiteral("messageId"), messageId},
                              {QStringLiteral("status"),
                               QString::number(answer.statusCode.value_or(-1))}}});
        m_analytics.track(
            QStringLiteral("Completing Message Failed"),
            {{QStringLiteral("message_id"), messageId},
             {QStringLiteral("status_code"), QString::number(answer.statusCode.value_or(-1))},
             {QStringLiteral("response_body"), answer.responseText.value_or(answer.errorText)}});
        bool unanswered = false;
        const int status = answer.statusCode.value_or(-1);
        if ((status == 400 || status == 403 || status == 404 || status == 410 || status == 413) &&
            !answer.requestsForceLogout && !retriesBadRequestUpload(messageId, status)) {
            Settled settled = co_await settleIfDeliveredOnServer(row);
            if (settled.delivered) {
                co_return settled.delivered;
            }
            if (!settled.isUnanswered) {
                co_await discardUndeliverableMessage(row, QStringLiteral("_completeMessage"),
                                                     status, false);
                co_return std::nullopt;
            }
            unanswered = true;
        }
        std::optional<SysTime> retryAt;
        if (!answer.breakerOpen) {
            if (status == 400 || unanswered) {
                retryAt = m_clock.now() + jittered(std::chrono::seconds(60));
            } else {
                retryAt = uploadRetryAt(answer.retryAfter, answer.statusCode);
            }
        }
        PendingMessageChanges changes{.status = MessageStatus::failed};
        if (retryAt) {
            changes.minimumRetryTime = Wrapped<DateTime>{dateOf(*retryAt)};
        }
        co_await updatePendingMessage(messageId, changes);
        if (retryAt) {
            scheduleRetryPass(*retryAt);
        }
    }
    trackMessageSendingFailed(messageId, MessageSendFailureReason::noConnectionWithServer);
    co_return std::nullopt;
}

bool MessageSendQueueImpl::retriesBadRequestUpload(const QString& messageId, int status)
{
    if (status != 400) {
        return false;
    }
    const int count = m_badRequestRetries.value(messageId) + 1;
    m_badRequestRetries.insert(messageId, count);
    return count < 3;
}

QCoro::Task<MessageSendQueueImpl::Settled>
MessageSendQueueImpl::settleIfDeliveredOnServer(PendingMessage row)
{
    auto self = shared_from_this();
    const QString lookup =
        row.serverGuid && !row.serverGuid->isEmpty() ? *row.serverGuid : row.uniqueMessageId;
    Result<Message> loaded = co_await m_deps.messages->loadMessage(lookup);
    if (loaded) {
        const MessageStatus status = loaded->status;
        if (status == MessageStatus::processing || status == MessageStatus::active ||
            status == MessageStatus::scheduled) {
            m_log->d(QStringLiteral("The server already has ") + loaded->messageId +
                     QStringLiteral(" - finishing it as sent"));
            co_await deletePendingMessage(row, DeleteReason::sendingFinished);
            deleteLocalAudioFile(row);
            co_return Settled{.delivered = *loaded, .isUnanswered = false};
        }
        co_return Settled{.delivered = std::nullopt, .isUnanswered = false};
    }
    const OndrelError& error = loaded.error();
    const bool definitive = isTerminalClientStatusCode(error.code) && error.code != 401;
    co_return Settled{.delivered = std::nullopt, .isUnanswered = !definitive};
}

void MessageSendQueueImpl::trackMessageSendingFailed(const QString& messageId,
                                                     MessageSendFailureReason reason)
{
    m_analytics.track(
        QStringLiteral("Failed To Send Message"),
        {{QStringLiteral("message_id"), messageId},
         {QStringLiteral("reason"), enumToText(kMessageSendFailureReasonNames, reason)}});
}

QCoro::Task<void> MessageSendQueueImpl::remapAttachmentsToServerMessage(QString messageId,
                                                                        QString serverId)
{
    auto self = shared_from_this();
    if (messageId == serverId || !m_deps.attachments) {
        co_return;
    }
    Result<QList<AttachmentData>> rows = co_await m_deps.attachments->readByMessageId(messageId);
    if (!rows || rows->isEmpty()) {
        co_return;
    }
    QList<AttachmentData> moved;
    for (const AttachmentData& row : *rows) {
        moved.append(row.copyWith({.messageId = Wrapped<QString>{serverId}}));
    }
    if (VoidResult failed = co_await m_deps.attachments->bulkUpsert(moved)) {
        m_log->e(QStringLiteral("Could not move the attachments of ") + messageId,
                 {.cause = *failed});
        co_return;
    }
    m_log->d(QStringLiteral("Remapped ") + QString::number(moved.size()) +
             QStringLiteral(" attachment(s) from ") + messageId + QStringLiteral(" to ") +
             serverId);
}

// ---------------------------------------------------------------- send

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::send(QString messageId, QString filePath,
                                                               qint64 durationMs)
{
    auto self = shared_from_this();
    m_analytics.track(QStringLiteral("Sending Recorded Message"),
                      {{QStringLiteral("message_id"), messageId}});
    InSet uploading(m_uploading, messageId);
    m_analytics.track(QStringLiteral("Updating Recorded Message"),
                      {{QStringLiteral("message_id"), messageId}});
    bool updated = false;
    std::optional<Message> local = co_await m_deps.messages->readOne(messageId);
    if (local && !local->messageId.isEmpty()) {
        co_await m_deps.messages->setRecordedDuration(messageId, durationMs);
        PendingMessageChanges file{.filePath = filePath, .duration = durationMs};
        updated = (co_await updatePendingMessage(messageId, file)).has_value();
    }
    if (!updated) {
        co_return std::nullopt;
    }
    m_analytics.track(QStringLiteral("Recorded Message Updated"),
                      {{QStringLiteral("message_id"), messageId}});
    std::optional<Message> sent = co_await completeWithRetry(messageId);
    if (!sent) {
        co_await rearmRetryPassFor(messageId);
    } else {
        m_analytics.track(QStringLiteral("Message Successfilly Sent"),
                          {{QStringLiteral("message_id"), messageId}});
    }
    co_return sent;
}

QCoro::Task<std::optional<Message>> MessageSendQueueImpl::completeWithRetry(QString messageId)
{
    auto self = shared_from_this();
    for (int retries = 0;; ++retries) {
        if (std::optional<Message> sent = co_await completeOne(messageId)) {
            co_return sent;
        }
        Result<std::optional<PendingMessage>> read =
            co_await m_deps.pendingMessages->read(messageId);
        if (!read || !read->has_value() || (**read).status != MessageStatus::failed ||
            retries >= 4) {
            co_return std::nullopt;
        }
        const PendingMessage& row = **read;
        if (row.minimumRetryTime && *row.minimumRetryTime > DateTime::now(m_clock)) {
            m_log->d(QStringLiteral("Completion of ") + messageId +
                     QStringLiteral(" backed off until ") +
                     row.minimumRetryTime->toIso8601String() +
                     QStringLiteral(" - leaving it to the retry pass"));
            co_return std::nullopt;
        }
        if (const std::optional<SendGate> gate = blockedBy()) {
            m_log->d(describe(*gate) + QStringLiteral(" - not retrying completion for ") +
                     messageId);
            co_return std::nullopt;
        }
        const qint64 seconds = qint64(1) << retries;
        m_log->d(QStringLiteral("Retrying completion for ") + messageId + QStringLiteral(" in ") +
                 QString::number(seconds) + QStringLiteral("s (attempt ") +
                 QString::number(retries + 1) + QStringLiteral("/4)"));
        co_await m_clock.delay(std::chrono::seconds(seconds));
    }
}

} // namespace ondrel

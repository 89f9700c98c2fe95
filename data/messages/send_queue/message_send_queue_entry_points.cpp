// The operations the rest of the application calls on the outgoing queue: new pending rows,
// the packets of a take, its end, deletes, pause and resume, and the small queries.
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/attachments/attachment_repository.h"
#include "domain/attachments/attachment_send_queue.h"
#include "domain/conversations/mention_parser.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/library/ondrel_link_repository.h"
#include "domain/messages/bytes_packets_data_source.h"
#include "domain/messages/recording_manager.h"
#include "domain/messages/send_queue_socket.h"
#include "domain/messages/streaming_packet_store.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

QString packetKey(const QString& messageId, qint64 sequence)
{
    return messageId + QLatin1Char(':') + QString::number(sequence);
}

bool isGone(const PendingMessage& row)
{
    return row.status == MessageStatus::deleted || row.status == MessageStatus::canceled;
}

} // namespace

// ---------------------------------------------------------------- new rows

PendingMessage MessageSendQueueImpl::newRow(PendingMessageType type, QString workspaceGuid) const
{
    return PendingMessage{.createdAt = DateTime::now(m_clock),
                          .type = type,
                          .workspaceGuid = std::move(workspaceGuid),
                          .duration = 0,
                          .status = MessageStatus::queued,
                          .uniqueMessageId = m_newClientId(),
                          .isPartialTranscription = false,
                          .isPrerecordedMessage = false,
                          .isVoicemail = false,
                          .sendAttempts = 0,
                          .totalPackets = 0,
                          .packetsSent = 0,
                          .audioDelivery = AudioDelivery::streaming,
                          .userGuid = myProfileId().value_or(QString())};
}

AnalyticsData MessageSendQueueImpl::addedData(const PendingMessage& row) const
{
    return {{QStringLiteral("message_id"), row.uniqueMessageId},
            {QStringLiteral("conversation_id"), row.channelGuid},
            {QStringLiteral("open_cubits"), openCubits()},
            {QStringLiteral("content_type"), SendQueueAnalytics::contentType(row)},
            {QStringLiteral("parent_message_id"), row.parentMessageGuid}};
}

QCoro::Task<VoidResult> MessageSendQueueImpl::save(PendingMessage row)
{
    auto self = shared_from_this();
    bool isNew = false;
    Result<std::optional<PendingMessage>> existing =
        co_await m_deps.pendingMessages->read(row.uniqueMessageId);
    if (!existing) {
        m_log->e(QStringLiteral("Could not check whether ") + row.uniqueMessageId +
                     QStringLiteral(" already exists; saving it anyway"),
                 {.cause = existing.error()});
    } else {
        isNew = !existing->has_value();
    }
    if (VoidResult failed = co_await m_deps.pendingMessages->upsert(row)) {
        co_return failed;
    }
    if (isNew && !row.channelGuid.isEmpty() && m_deps.conversations) {
        runDetached(m_deps.conversations->setSortOrder(row.channelGuid, DateTime::now(m_clock)),
                    QStringLiteral("conversation sort time"));
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageSendQueueImpl::addPendingMessage(PendingMessage row)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await save(row)) {
        co_return failed;
    }
    runDetached(flushLocalStores(), QStringLiteral("flush the send queue's stores"));
    m_newMessages.add(row);
    m_analytics.track(QStringLiteral("Pending Message Added"), addedData(row));
    co_return std::nullopt;
}

QCoro::Task<void> MessageSendQueueImpl::createMessage(PendingMessage row)
{
    auto self = shared_from_this();
    std::optional<Message> created = co_await m_deps.messages->createPendingMessage(row);
    if (!created) {
        m_log->e(QStringLiteral("Failed to create optimistic message"),
                 {.context = {{QStringLiteral("messageId"), row.uniqueMessageId}}});
        co_return;
    }
    AnalyticsData data = addedData(row);
    data.pop_back();
    m_analytics.track(QStringLiteral("Pending Message Created In Local DB"), data);
}

QCoro::Task<Result<QString>> MessageSendQueueImpl::storeNewRow(PendingMessage row)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await addPendingMessage(row)) {
        co_return failure(*failed);
    }
    co_await createMessage(row);
    co_return row.uniqueMessageId;
}

QCoro::Task<std::optional<QString>>
MessageSendQueueImpl::startChannelMessage(QString conversationId, ChannelMessageOptions options)
{
    if (m_creatingChannelMessage) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    m_creatingChannelMessage = true;
    std::optional<QString> answer =
        co_await startChannelMessageCore(std::move(conversationId), std::move(options));
    m_creatingChannelMessage = false;
    co_return answer;
}

QCoro::Task<std::optional<QString>>
MessageSendQueueImpl::startChannelMessageCore(QString conversationId, ChannelMessageOptions options)
{
    std::optional<Channel> channel = options.channel;
    if (!channel && !options.workspaceGuid && m_deps.conversations) {
        channel = co_await m_deps.conversations->getChannel(conversationId);
    }
    if (!channel && !options.workspaceGuid) {
        m_log->e(QStringLiteral("Failed to send text message because channel was null"),
                 {.breadCrumbs = {QStringLiteral("conversationId:") + conversationId,
                                  QStringLiteral("replyToMessageGuid:") +
                                      options.replyToMessageGuid.value_or(QString())}});
        co_return std::nullopt;
    }

    std::optional<QString> replyTo = options.replyToMessageGuid;
    std::optional<Message> target;
    if (replyTo && !replyTo->isEmpty()) {
        target = co_await m_deps.messages->getOrLoadMessage(*replyTo);
        if (target && target->parentMessageId && !target->parentMessageId->isEmpty()) {
            // Replies are one level deep: a reply to a reply goes to its thread's first message.
            m_log->e(QStringLiteral("Redirecting reply from ") + target->messageId +
                     QStringLiteral(" to its parent ") + *target->parentMessageId);
            replyTo = target->parentMessageId;
        }
    }
    const QString rowConversation = channel ? channel->channelGuid : conversationId;
    if (target && target->conversationId != rowConversation) {
        m_log->e(QStringLiteral("Trying to reply to a message from a different conversation. "
                                "Ignoring reply id ") +
                 target->messageId +
                 QStringLiteral(". Creating top level message to conversation ") + rowConversation);
        replyTo.reset();
    }

    QStringList tagged = options.taggedUserIds;
    std::optional<QString> transcription;
    if (options.transcript) {
        transcription = MentionParser::stripToDisplay(*options.transcript);
        for (const QString& id : MentionParser::extractMentionedUserIds(*options.transcript)) {
            if (!tagged.contains(id)) {
                tagged.append(id);
            }
        }
    }

    const QString workspace = channel && !channel->workspaceGuid.isEmpty()
                                  ? channel->workspaceGuid
                                  : options.workspaceGuid.value_or(QString());
    if (workspace.isEmpty()) {
        m_log->e(QStringLiteral("Failed to create message"),
                 {.breadCrumbs = {QStringLiteral("conversationId:") + rowConversation},
                  .context = {{QStringLiteral("reason"), QStringLiteral("no workspace")}}});
        co_return std::nullopt;
    }

    PendingMessage row = newRow(PendingMessageType::channel, workspace);
    row.channelGuid = rowConversation;
    row.parentMessageGuid = replyTo;
    row.transcriptionText = transcription;
    row.taggedUserIds = tagged;
    row.isTextMessage = options.isTextMessage;
    row.messageData = options.utmData;
    row.streamFinished = options.isTextMessage;
    const QString id = row.uniqueMessageId;
    const auto started = m_clock.elapsed();

    if (VoidResult failed = co_await addPendingMessage(row)) {
        m_log->e(QStringLiteral("Failed to create message"),
                 {.cause = *failed, .context = {{QStringLiteral("messageId"), id}}});
        co_return std::nullopt;
    }
    if (!options.isTextMessage) {
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.elapsed() - started);
        m_log->d(QStringLiteral("[recording-start] Message added to pending queue in ") +
                 QString::number(took.count()) + QStringLiteral("ms"));
    }
    co_await createMessage(row);

    m_creatingChannelMessage = false;
    if (options.isTextMessage && m_deps.conversations) {
        runDetached(m_deps.conversations->setSortOrder(rowConversation, DateTime::now(m_clock)),
                    QStringLiteral("conversation sort time"));
    }
    if (!options.attachments.isEmpty()) {
        co_await attachToMessage(id, options.attachments);
    }
    // The row is stored and will be sent: the caller gets its id even when attaching failed.
    co_return id;
}

QCoro::Task<void> MessageSendQueueImpl::attachToMessage(QString messageId,
                                                        QList<AttachmentDataGroup> attachments)
{
    auto self = shared_from_this();
    if (!m_deps.attachments) {
        co_return;
    }
    QStringList ids;
    for (const AttachmentDataGroup& group : attachments) {
        ids.append(group.attachment.attachmentId);
    }
    Result<QList<AttachmentData>> rows = co_await m_deps.attachments->readByIds(ids);
    if (!rows) {
        m_log->e(QStringLiteral("Failed to create message"),
                 {.cause = rows.error(), .context = {{QStringLiteral("messageId"), messageId}}});
        co_return;
    }
    QList<AttachmentData> moved;
    for (const AttachmentData& row : *rows) {
        moved.append(row.copyWith(
            {.belongs = AttachmentBelongs::message, .messageId = Wrapped<QString>{messageId}}));
    }
    if (VoidResult failed = co_await m_deps.attachments->bulkUpsert(moved)) {
        m_log->e(QStringLiteral("Failed to create message"),
                 {.cause = *failed, .context = {{QStringLiteral("messageId"), messageId}}});
        co_return;
    }
    if (m_deps.attachmentSendQueue) {
        m_deps.attachmentSendQueue->trackAttachmentsSent(messageId);
    }
}

QCoro::Task<std::optional<QString>> MessageSendQueueImpl::sendTextMessage(
    QString conversationId, std::optional<QString> replyToMessageGuid, QString text,
    QList<AttachmentDataGroup> attachments, QStringList taggedUserIds)
{
    ChannelMessageOptions options{.attachments = std::move(attachments),
                                  .isTextMessage = true,
                                  .replyToMessageGuid = std::move(replyToMessageGuid),
                                  .taggedUserIds = std::move(taggedUserIds),
                                  .transcript = std::move(text)};
    co_return co_await startChannelMessage(std::move(conversationId), std::move(options));
}

QCoro::Task<std::optional<QString>>
MessageSendQueueImpl::startSupportMessage(std::optional<MessageData> utmData)
{
    auto self = shared_from_this();
    if (!m_deps.ondrelLinks || !m_deps.conversations) {
        co_return std::nullopt;
    }
    std::optional<OndrelLinkData> link =
        co_await m_deps.ondrelLinks->getOndrelLinkData(QStringLiteral("support"));
    if (!link) {
        co_return std::nullopt;
    }
    std::optional<MyProfile> profile =
        m_deps.localRepository ? m_deps.localRepository->getMyProfile() : std::nullopt;
    if (!profile) {
        m_log->e(QStringLiteral("Failed to start a support message without a stored profile"));
        co_return std::nullopt;
    }
    std::optional<QString> conversation = co_await m_deps.conversations->getWebContactChannel(
        link->workspaceId, profile->fullName(), QString());
    if (!conversation) {
        co_return std::nullopt;
    }
    ChannelMessageOptions options{.utmData = std::move(utmData)};
    co_return co_await startChannelMessage(*conversation, std::move(options));
}

QCoro::Task<Result<QString>> MessageSendQueueImpl::startWelcomeMessage(QString workspaceId)
{
    PendingMessage row = newRow(PendingMessageType::welcome, std::move(workspaceId));
    row.streamFinished = false;
    co_return co_await storeNewRow(std::move(row));
}

QCoro::Task<Result<QString>> MessageSendQueueImpl::startPrerecordedMessage()
{
    PendingMessage row = newRow(PendingMessageType::preRecorded, QStringLiteral("personal"));
    row.isPrerecordedMessage = true;
    row.streamFinished = false;
    co_return co_await storeNewRow(std::move(row));
}

QCoro::Task<Result<QString>>
MessageSendQueueImpl::startVoiceMemoMessage(std::optional<QString> folderId,
                                            std::optional<QString> workspaceId)
{
    PendingMessage row =
        newRow(PendingMessageType::voiceMemo, workspaceId.value_or(QStringLiteral("personal")));
    row.folderId = std::move(folderId);
    row.streamFinished = true;
    co_return co_await storeNewRow(std::move(row));
}

QCoro::Task<Result<QString>>
MessageSendQueueImpl::startLabeledMessage(std::optional<QString> label,
                                          std::optional<QString> workspaceId)
{
    PendingMessage row =
        newRow(PendingMessageType::labeled, workspaceId.value_or(QStringLiteral("personal")));
    row.label = std::move(label);
    row.streamFinished = false;
    co_return co_await storeNewRow(std::move(row));
}

// ---------------------------------------------------------------- takes

QCoro::Task<std::optional<PendingMessage>>
MessageSendQueueImpl::addPacket(StreamingPacket packet, std::optional<qint64> durationMs)
{
    auto self = shared_from_this();
    const QString id = packet.messageId;
    const qint64 sequence = packet.sequenceNumber;
    const bool isAudio = sequence >= 0;
    if (m_deps.recordingManager && isAudio) {
        std::optional<PendingMessage> current = m_deps.recordingManager->pendingMessage();
        if (current && current->uniqueMessageId == id) {
            sender().setLive(id);
        }
    }
    sender().packetRecorded(packet);

    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(id);
    if (read && !read->has_value()) {
        sender().forgetWaiting(id);
    }
    if (read && read->has_value() && isGone(**read) &&
        sequence != StreamingPacket::kCancelSequence) {
        m_log->d(QStringLiteral("addPacket: ") + id +
                 QStringLiteral(" is deleted, dropping packet ") + QString::number(sequence));
        co_return std::nullopt;
    }

    if (!isAudio && read && read->has_value()) {
        Result<bool> stored = co_await m_deps.packets->contains(packet);
        if (stored && *stored) {
            m_log->d(QStringLiteral("addPacket: control packet ") + QString::number(sequence) +
                     QStringLiteral(" already queued for ") + id +
                     QStringLiteral(", re-triggering send only"));
            if (sequence == StreamingPacket::kEndOfStreamSequence &&
                packet.endStreamLastSequence()) {
                if (VoidResult failed = co_await m_deps.packets->put(packet)) {
                    m_log->e(QStringLiteral("addPacket could not store the last sequence"),
                             {.cause = *failed, .context = {{QStringLiteral("messageId"), id}}});
                }
            }
            m_storedPackets.add(packet);
            co_return **read;
        }
    }

    const QString key = packetKey(id, sequence);
    PendingMessageChanges changes{.increaseTotalPackets = !m_packetsBeingStored.contains(key)};
    if (sequence == StreamingPacket::kEndOfStreamSequence ||
        sequence == StreamingPacket::kCancelSequence) {
        changes.streamFinished = true;
    } else if (isAudio) {
        changes.streamFinished = false;
    }
    if (durationMs) {
        changes.duration = *durationMs;
    }
    std::optional<PendingMessage> updated;
    if (read && read->has_value()) {
        updated = co_await updatePendingMessage(id, changes);
    }
    if (!updated) {
        if (sender().wasDropped(id)) {
            m_log->d(QStringLiteral("addPacket: ") + id +
                     QStringLiteral(" has ended, dropping packet ") + QString::number(sequence));
        } else {
            m_log->e(QStringLiteral("addPacket failed, pendingMessage was not found"),
                     {.context = {{QStringLiteral("messageId"), id}}});
        }
        co_return std::nullopt;
    }
    m_packetsBeingStored.insert(key);
    VoidResult failed = co_await m_deps.packets->put(packet);
    m_packetsBeingStored.remove(key);
    if (failed) {
        m_log->e(QStringLiteral("addPacket could not store the packet"),
                 {.cause = *failed, .context = {{QStringLiteral("messageId"), id}}});
        co_return std::nullopt;
    }
    sender().packetStored(packet);
    if (!isAudio) {
        runDetached(flushLocalStores(), QStringLiteral("flush the send queue's stores"));
    }
    m_storedPackets.add(packet);
    co_return updated;
}

QCoro::Task<void> MessageSendQueueImpl::endStream(QString messageId, EndStreamReason reason,
                                                  std::optional<qint32> lastSequence,
                                                  std::optional<StuckMessageDiagnosis> diagnosis)
{
    auto self = shared_from_this();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read || !read->has_value() || isGone(**read)) {
        m_log->d(QStringLiteral("endStream: ") + messageId +
                 QStringLiteral(" is gone or deleted, not ending it"));
        co_return;
    }
    PendingMessageChanges ended{.completedAt = DateTime::now(m_clock), .endStreamReason = reason};
    std::optional<PendingMessage> updated = co_await updatePendingMessage(messageId, ended);
    StreamingPacket end = StreamingPacket::endStream(messageId, lastSequence);
    std::optional<PendingMessage> added = co_await addPacket(end);
    const std::optional<PendingMessage>& row = added ? added : updated;
    if (row) {
        m_analytics.pendingMessageEndStreamQueued(*row, reason, diagnosis);
    }
    scheduleSendMessages(SendQueueStartReason::packetAdded, QStringLiteral("endStream"));
}

// ---------------------------------------------------------------- deletes

QCoro::Task<VoidResult> MessageSendQueueImpl::deleteMessage(QString messageId, DeleteReason reason,
                                                            bool offlineOnly)
{
    auto self = shared_from_this();
    ++m_deletesInProgress;
    VoidResult answer = co_await deleteMessageCore(messageId, reason, offlineOnly);
    --m_deletesInProgress;
    if (m_deletesInProgress == 0 && m_passAfterDeletes) {
        m_passAfterDeletes = false;
        scheduleSendMessages(SendQueueStartReason::retry, QStringLiteral("cancel after start"));
    }
    co_return answer;
}

QCoro::Task<VoidResult>
MessageSendQueueImpl::deleteMessageCore(QString messageId, DeleteReason reason, bool offlineOnly)
{
    if (m_pendingStarts.contains(messageId)) {
        m_log->d(QStringLiteral("Message ") + messageId +
                 QStringLiteral(" has pending start request, marking as deleted for server "
                                "cleanup"));
        m_pendingStarts.insert(messageId, false);
    }
    const std::optional<PendingMessage> before = co_await markDeleted(messageId);
    const bool started = before && isStartedOnService(*before);
    const bool owesCancel = before && owesServerCancel(*before);
    if (started || owesCancel) {
        sender().cancel(messageId);
    }
    std::optional<Message> local = co_await m_deps.messages->readOne(messageId);
    if (started) {
        co_await removePackets(*before);
    }
    VoidResult answer;
    if (!local) {
        m_log->d(QStringLiteral("Delete pending message failed, realMessage is null"));
        answer = OndrelError::unknown(nullptr);
    } else {
        answer = co_await m_deps.messages->deleteMessage(messageId,
                                                         offlineOnly || (owesCancel && !started));
    }
    if (before && !started) {
        if (owesCancel) {
            co_await queueCancelAfterStart(*before, reason);
        } else {
            m_log->d(QStringLiteral("Pending message ") + messageId +
                     QStringLiteral(" was never started on the server, skipping cancel packet"));
            deleteLocalAudioFile(*before);
            co_await deletePendingMessage(*before, reason);
        }
    }
    if (started) {
        m_log->d(QStringLiteral("Adding cancel stream packet for pending message ") + messageId);
        if (before->status != MessageStatus::canceled) {
            trackCancelQueued(*before, reason);
        }
        StreamingPacket cancel = StreamingPacket::cancel(messageId);
        co_await addPacket(cancel);
        sender().cancel(messageId);
    }
    // A message whose local copy is already gone still has its attachments to delete.
    if ((!answer || !local) && m_deps.attachmentSendQueue) {
        co_await m_deps.attachmentSendQueue->deleteAttachmentsForMessage(messageId);
    }
    co_return answer;
}

QCoro::Task<std::optional<PendingMessage>> MessageSendQueueImpl::markDeleted(QString messageId)
{
    auto self = shared_from_this();
    AsyncMutex::Lock lock = co_await lockOf(messageId).lock();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read || !read->has_value()) {
        co_return std::nullopt;
    }
    const PendingMessage row = **read;
    const MessageStatus status =
        owesServerCancel(row) ? MessageStatus::canceled : MessageStatus::deleted;
    PendingMessageChanges marked{.status = status};
    co_await updatePendingMessage(messageId, marked);
    co_return row;
}

QCoro::Task<void> MessageSendQueueImpl::queueCancelAfterStart(PendingMessage row,
                                                              DeleteReason reason)
{
    auto self = shared_from_this();
    if (row.status != MessageStatus::canceled) {
        trackCancelQueued(row, reason);
        co_await removePackets(row);
        deleteLocalAudioFile(row);
        runDetached(flushLocalStores(), QStringLiteral("flush the send queue's stores"));
    }
    m_passAfterDeletes = true;
}

void MessageSendQueueImpl::trackCancelQueued(const PendingMessage& row, DeleteReason reason)
{
    std::optional<StartAttemptState> state;
    if (isStartedOnService(row)) {
        state = StartAttemptState::succeeded;
    } else if (m_startsInFlight.contains(row.uniqueMessageId)) {
        state = StartAttemptState::inFlight;
    } else if (row.startAttemptState) {
        // A recorded attempt is no longer on the wire.
        state = *row.startAttemptState == StartAttemptState::inFlight ? StartAttemptState::timedOut
                                                                      : *row.startAttemptState;
    }
    const QString stateText =
        state ? enumToText(kStartAttemptStateNames, *state) : QStringLiteral("never_attempted");
    m_log->d(QStringLiteral("Queued a server cancel for ") + row.uniqueMessageId +
             QStringLiteral(" - start ") + stateText);
    m_analytics.track(QStringLiteral("Pending Message Cancel Queued"),
                      {{QStringLiteral("message_id"), row.uniqueMessageId},
                       {QStringLiteral("start_state"), stateText},
                       {QStringLiteral("last_status_code"),
                        row.lastStartStatusCode
                            ? std::optional<QString>(QString::number(*row.lastStartStatusCode))
                            : std::nullopt},
                       {QStringLiteral("reason"), enumToText(kDeleteReasonNames, reason)}});
}

// ---------------------------------------------------------------- pause and resume

QCoro::Task<void> MessageSendQueueImpl::pauseStream(PendingMessage message)
{
    co_await controlStream(std::move(message), true);
}

QCoro::Task<void> MessageSendQueueImpl::resumeStream(PendingMessage message)
{
    co_await controlStream(std::move(message), false);
}

QCoro::Task<void> MessageSendQueueImpl::controlStream(PendingMessage message, bool pause)
{
    auto self = shared_from_this();
    if (message.uniqueMessageId.isEmpty() || !m_deps.socket) {
        co_return;
    }
    const QString id = message.uniqueMessageId;
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(id);
    if (!read || !read->has_value() || !isStartedOnService(**read) ||
        isHeldForAnotherAccount(**read)) {
        co_return;
    }
    const PendingMessage row = **read;
    EmitMessageResult result = EmitMessageResult::retry;
    if (pause) {
        result = co_await m_deps.socket->pauseStream(*row.streamKey, *row.serverGuid);
    } else {
        result = co_await m_deps.socket->resumeStream(*row.streamKey, *row.serverGuid);
    }
    const QString text = enumToText(kEmitMessageResultNames, result);
    m_log->d(pause ? QStringLiteral("pause stream ") + id + QStringLiteral(" result ") + text
                   : QStringLiteral("resume stream for ") + id + QStringLiteral(" result ") + text);
}

// ---------------------------------------------------------------- the queue as a whole

QCoro::Task<void> MessageSendQueueImpl::retry()
{
    auto self = shared_from_this();
    sender().reconnectNow(true);
    co_await sendMessages(SendQueueStartReason::retry);
}

QCoro::Task<void> MessageSendQueueImpl::cleanupDeletedMessages()
{
    auto self = shared_from_this();
    Result<QList<PendingMessage>> rows = co_await m_deps.pendingMessages->readAll();
    if (!rows) {
        m_log->e(QStringLiteral("Could not read the pending messages to clean up"),
                 {.cause = rows.error()});
        co_return;
    }
    for (const PendingMessage& row : *rows) {
        if (row.status == MessageStatus::paused || row.status == MessageStatus::canceled) {
            continue;
        }
        bool remove = row.status == MessageStatus::deleted;
        if (!remove) {
            std::optional<Message> local = co_await m_deps.messages->readOne(row.uniqueMessageId);
            remove = !local || local->status == MessageStatus::deleted;
        }
        if (remove) {
            co_await deletePendingMessage(row, DeleteReason::serverCleanup);
        }
    }
}

QCoro::Task<qint64> MessageSendQueueImpl::getPendingMessagesSize()
{
    auto self = shared_from_this();
    Result<qint64> rows = co_await m_deps.pendingMessages->getStorageSizeInBytes();
    qint64 bytes = 0;
    if (m_deps.bytesPackets) {
        Result<qint64> audio = co_await m_deps.bytesPackets->getSize();
        bytes = audio ? *audio : 0;
    }
    co_return (rows ? *rows : 0) + bytes;
}

QCoro::Task<void> MessageSendQueueImpl::clearMessages()
{
    auto self = shared_from_this();
    sender().dropAll();
    if (VoidResult failed = co_await m_deps.pendingMessages->clearQueue()) {
        m_log->e(QStringLiteral("Could not clear the pending messages"), {.cause = *failed});
    }
    if (m_deps.bytesPackets) {
        co_await m_deps.bytesPackets->clear();
    }
    if (VoidResult failed = co_await m_deps.packets->clear()) {
        m_log->e(QStringLiteral("Could not clear the recorded packets"), {.cause = *failed});
    }
}

QCoro::Task<void> MessageSendQueueImpl::flushLocalStores()
{
    auto self = shared_from_this();
    QCoro::Task<void> rows = m_deps.pendingMessages->flush();
    QCoro::Task<void> packets = m_deps.packets->flush();
    co_await std::move(rows);
    co_await std::move(packets);
}

void MessageSendQueueImpl::forgetUnsentWork()
{
    sender().dropAll();
}

QCoro::Task<AttachmentMessageAddress>
MessageSendQueueImpl::serverMessageForAttachments(QString messageId)
{
    auto self = shared_from_this();
    const QHash<QString, QString> swaps = m_idSwaps.value();
    if (swaps.contains(messageId)) {
        co_return AttachmentMessageOnServer{swaps.value(messageId)};
    }
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    if (!read || !read->has_value()) {
        // Not queued here: the id is already the service's.
        co_return AttachmentMessageOnServer{messageId};
    }
    const PendingMessage& row = **read;
    if (row.serverGuid && !row.serverGuid->isEmpty()) {
        co_return AttachmentMessageOnServer{*row.serverGuid};
    }
    if (row.status == MessageStatus::failed || row.status == MessageStatus::canceled) {
        co_return AttachmentMessageCreateFailed{};
    }
    co_return AttachmentMessageBeingCreated{};
}

QCoro::Task<std::optional<PendingMessage>>
MessageSendQueueImpl::getByUniqueMessageId(QString messageId)
{
    auto self = shared_from_this();
    Result<std::optional<PendingMessage>> read = co_await m_deps.pendingMessages->read(messageId);
    co_return read ? *read : std::nullopt;
}

QCoro::Task<bool> MessageSendQueueImpl::hasPendingMessage(QString messageId)
{
    std::optional<PendingMessage> row = co_await getByUniqueMessageId(std::move(messageId));
    co_return row.has_value();
}

bool MessageSendQueueImpl::isPacketDelivered(const StreamingPacket& packet) const
{
    return m_sender && m_sender->isAcknowledged(packet.messageId, packet.sequenceNumber);
}

QCoro::Task<void> MessageSendQueueImpl::trackRecordingCompleted(QString messageId,
                                                                QString conversationId,
                                                                QString clientDurationMs,
                                                                QString recordingTimeMs,
                                                                QString shareLink, QString source)
{
    std::optional<PendingMessage> row = co_await getByUniqueMessageId(messageId);
    if (!row) {
        co_return;
    }
    AnalyticsData data{
        {QStringLiteral("message_id"), row->uniqueMessageId},
        {QStringLiteral("conversation_id"), conversationId},
        {QStringLiteral("parent_message_id"),
         row->parentMessageGuid.value_or(QStringLiteral("none"))},
        {QStringLiteral("client_duration_ms"), clientDurationMs},
        {QStringLiteral("packets_total"), QString::number(row->totalPackets)},
        {QStringLiteral("packets_sent"), QString::number(row->packetsSent)},
        {QStringLiteral("recording_time_ms"), recordingTimeMs},
        {QStringLiteral("workspace_id"), row->workspaceGuid},
        {QStringLiteral("creator_id"), row->userGuid},
    };
    if (!shareLink.isEmpty()) {
        data.emplace_back(QStringLiteral("sharelink"), shareLink);
    }
    if (!source.isEmpty()) {
        data.emplace_back(QStringLiteral("source"), source);
    }
    m_analytics.track(QStringLiteral("Recording Completed"), data);
}

} // namespace ondrel

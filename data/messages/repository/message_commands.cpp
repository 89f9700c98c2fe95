// The operations that change a message or ask the service about one: the local copy changes
// first where the user should see it at once, then the service is asked, and its answer is
// stored through the storing rules or the local change is put back when it refused.
#include "data/messages/repository/message_repository_impl.h"
#include "domain/conversations/mention_parser.h"
#include "domain/core/string_extensions.h"
#include "domain/session/check_feature_flag.h"
#include "utils/analytics.h"

namespace ondrel {

namespace {

OndrelError commandApiError(CausePtr cause = nullptr)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = 0,
                       .cause = std::move(cause)};
}

OndrelError missingValueError()
{
    return OndrelError{
        .message = QString(), .type = OndrelErrorType::valueOrPropertyError, .code = 0};
}

} // namespace

QCoro::Task<VoidResult> MessageRepositoryImpl::update(QString messageId, MessageFieldUpdate fields)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> updated = co_await m_deps.local->update(messageId, fields);
    if (!updated) {
        co_return updated.error();
    }
    if (!*updated) {
        // A message the store does not hold yet comes with the next recents page.
        co_await refreshRecentMessages(CallContext{});
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::deleteOffline(QString messageId)
{
    m_log->d(QStringLiteral("Deleting message with id: ") + messageId);
    return m_deps.local->remove(std::move(messageId));
}

QCoro::Task<VoidResult> MessageRepositoryImpl::deleteMessage(QString messageId, bool offlineOnly)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await deleteOffline(messageId)) {
        co_return failed;
    }
    if (offlineOnly) {
        co_return std::nullopt;
    }
    VoidResult answer = co_await m_deps.remote->deleteMessage(messageId);
    if (!answer) {
        if (VoidResult failed = co_await m_deps.local->remove(messageId)) {
            co_return failed;
        }
    }
    co_return answer;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::removeMessagesByIds(QStringList messageIds)
{
    auto self = shared_from_this();
    Result<QList<Message>> stored = co_await m_deps.local->readByIds(messageIds);
    if (!stored) {
        co_return stored.error();
    }
    const std::optional<QString> me =
        m_myProfile ? std::optional<QString>(m_myProfile->id) : std::nullopt;
    QList<Message> own;
    for (const Message& m : *stored) {
        if (me && m.creatorId == *me) {
            own.append(m);
        }
    }
    if (VoidResult failed = co_await m_deps.local->bulkRemove(messageIds)) {
        co_return failed;
    }
    QStringList ownIds;
    for (const Message& m : own) {
        ownIds.append(m.messageId);
    }
    Result<QStringList> deleted = co_await m_deps.remote->deleteMessages(ownIds);
    if (deleted) {
        const QSet<QString> gone(deleted->cbegin(), deleted->cend());
        if (gone.size() == own.size()) {
            co_return std::nullopt;
        }
        QList<Message> kept;
        for (const Message& m : own) {
            if (!gone.contains(m.messageId)) {
                kept.append(m);
            }
        }
        own = kept;
    }
    // The user's own messages the service did not delete come back.
    co_return co_await m_deps.local->bulkUpsert(own);
}

// ---- attachments

QCoro::Task<Result<Attachment>> MessageRepositoryImpl::addAttachmentToMessage(QString messageId,
                                                                              Attachment attachment)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    if (!read) {
        co_return failure(read.error());
    }
    if (!*read) {
        co_return failure(missingValueError());
    }
    const Message message = **read;
    const QList<Attachment> given{attachment};
    Result<QList<Attachment>> added =
        co_await m_deps.remote->addMessageAttachment(message.messageId, given);
    if (!added) {
        co_return failure(added.error());
    }
    QList<Attachment> merged = message.attachments.value_or(QList<Attachment>());
    QList<Attachment> returned;
    for (Attachment r : *added) {
        r.bytes = attachment.bytes;
        r.filePath = attachment.filePath;
        r.channelGuid = r.channelGuid ? r.channelGuid : attachment.channelGuid;
        r.createdAt = r.createdAt ? r.createdAt : attachment.createdAt;
        r.creatorId = r.creatorId ? r.creatorId : attachment.creatorId;
        r.filename = r.filename ? r.filename : attachment.filename;
        r.messageGuid = r.messageGuid ? r.messageGuid : attachment.messageGuid;
        r.mimeType = r.mimeType ? r.mimeType : attachment.mimeType;
        returned.append(r);
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Attachment& s) { return s.guid == r.guid; });
        if (same == merged.end() && r.clientId) {
            same = std::find_if(merged.begin(), merged.end(),
                                [&](const Attachment& s) { return s.clientId == r.clientId; });
        }
        if (same != merged.end()) {
            *same = r;
        } else {
            merged.append(r);
        }
    }
    MessageFieldUpdate fields{.attachments = merged};
    if (VoidResult failed = co_await update(message.messageId, std::move(fields))) {
        co_return failure(*failed);
    }
    if (returned.isEmpty()) {
        co_return failure(OndrelError::unknown(nullptr));
    }
    co_return returned.first();
}

QCoro::Task<Result<bool>> MessageRepositoryImpl::deleteAttachment(QString messageId,
                                                                  QString attachmentId)
{
    auto self = shared_from_this();
    if (co_await m_deps.remote->deleteMessageAttachment(messageId, attachmentId)) {
        co_return false;
    }
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    if (!read) {
        co_return failure(read.error());
    }
    if (*read && (*read)->attachments) {
        QList<Attachment> kept;
        for (const Attachment& a : *(*read)->attachments) {
            if (a.guid != attachmentId) {
                kept.append(a);
            }
        }
        MessageFieldUpdate fields{.attachments = kept};
        if (VoidResult failed = co_await update(messageId, std::move(fields))) {
            co_return failure(*failed);
        }
    }
    co_return true;
}

QCoro::Task<VoidResult>
MessageRepositoryImpl::updateFileAttachmentLink(AttachmentData data, QString link,
                                                ServerAttachmentStatus status,
                                                std::optional<qint64> percentComplete)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> read =
        co_await m_deps.local->read(data.messageId.value_or(QString()));
    if (!read) {
        co_return read.error();
    }
    if (!*read) {
        co_return missingValueError();
    }
    const QString id = data.serverId.value_or(data.attachmentId);
    const bool inFlight = status == ServerAttachmentStatus::initializing ||
                          status == ServerAttachmentStatus::uploading;
    Attachment attachment{
        .link = link,
        .guid = id,
        .filename = data.displayFileName(),
        .mimeType = data.fileInfo ? data.fileInfo->mimeType : std::nullopt,
        .type = data.type,
        .status = inFlight ? AttachmentStatus::uploading : AttachmentStatus::complete,
        .serverStatus = status,
        .messageGuid = (*read)->messageId,
        .channelGuid = data.conversationId,
        .creatorId = data.creatorId,
        .createdAt = DateTime::fromMillisecondsSinceEpoch(data.createdAt, true),
        .percentComplete =
            percentComplete ? std::optional<double>(double(*percentComplete)) : std::nullopt,
        .clientId = data.idempotencyKey,
        .lengthInBytes = data.fileInfo ? data.fileInfo->fileSize : std::nullopt};
    co_return co_await m_deps.remote->updateFileAttachmentLink(std::move(attachment), id,
                                                               (*read)->messageId);
}

// ---- reactions

QCoro::Task<bool> MessageRepositoryImpl::sendReaction(QString reactionId, QString messageId,
                                                      bool set)
{
    // A single emoji is a reaction of its own; anything else names one of the service's.
    const bool emoji = isSingleEmoji(reactionId);
    VoidResult answer;
    if (emoji && set) {
        answer = co_await m_deps.remote->setEmojiReaction(reactionId, messageId);
    } else if (emoji) {
        answer = co_await m_deps.remote->removeEmojiReaction(reactionId, messageId);
    } else if (set) {
        answer = co_await m_deps.remote->setReaction(reactionId, messageId);
    } else {
        answer = co_await m_deps.remote->removeReaction(reactionId, messageId);
    }
    co_return !answer.has_value();
}

QCoro::Task<bool> MessageRepositoryImpl::setReactionsLabels(QString messageId, QString reactionId)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    if (read && *read) {
        QList<UserReaction> reactions = (*read)->reactionSummary;
        reactions.append(
            {.reactionId = reactionId, .userId = m_myProfile ? m_myProfile->id : QString()});
        MessageFieldUpdate fields{.reactionSummary = reactions};
        co_await update(messageId, std::move(fields));
    }
    co_return co_await sendReaction(reactionId, messageId, true);
}

QCoro::Task<bool> MessageRepositoryImpl::removeReactionsLabels(QString messageId,
                                                               QString reactionId)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    if (read && *read) {
        const UserReaction mine{.reactionId = reactionId,
                                .userId = m_myProfile ? m_myProfile->id : QString()};
        const QList<UserReaction>& all = (*read)->reactionSummary;
        const bool hasMine = all.contains(mine);
        QList<UserReaction> kept;
        for (const UserReaction& r : all) {
            if (!hasMine || r != mine) {
                kept.append(r);
            }
        }
        MessageFieldUpdate fields{.reactionSummary = kept};
        co_await update(messageId, std::move(fields));
    }
    co_return co_await sendReaction(reactionId, messageId, false);
}

// ---- name and text

QCoro::Task<VoidResult> MessageRepositoryImpl::updateName(QString messageId, QString name)
{
    auto self = shared_from_this();
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    if (!read) {
        co_return read.error();
    }
    const std::optional<Message>& stored = *read;
    if (stored && stored->name.value_or(QString()) == name) {
        co_return std::nullopt;
    }
    MessageFieldUpdate renamed{.name = name};
    Result<std::optional<Message>> changed =
        co_await m_deps.local->update(messageId, std::move(renamed));
    if (!changed) {
        co_return changed.error();
    }
    Result<Message> answer = co_await m_deps.remote->updateMessageName(messageId, name);
    if (!answer) {
        // The store keeps a name it is not told to change, so a message that had none gets the
        // empty name back, which reads the same.
        MessageFieldUpdate back{.name = stored ? stored->name.value_or(QString()) : QString()};
        Result<std::optional<Message>> restored =
            co_await m_deps.local->update(messageId, std::move(back));
        if (!restored) {
            co_return restored.error();
        }
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::updateMessageText(Message message, QString audioId,
                                                                 QString text)
{
    auto self = shared_from_this();
    const QString display = MentionParser::stripToDisplay(text);
    MessageFieldUpdate fields{.transcript = display};
    Result<std::optional<Message>> changed =
        co_await m_deps.local->update(message.messageId, std::move(fields));
    if (!changed) {
        co_return changed.error();
    }
    Result<Message> answer = co_await m_deps.remote->updateMessageText(message, audioId, display);
    if (!answer) {
        // The message as it was goes back, though its time equals the stored one.
        const QList<Message> previous{message};
        if (VoidResult failed = co_await m_deps.local->forceUpsert(previous)) {
            co_return failed;
        }
        co_return answer.error();
    }
    co_return co_await store(*answer);
}

// ---- sends and copies

QCoro::Task<void>
MessageRepositoryImpl::storeInBackground(std::shared_ptr<MessageRepositoryImpl> self,
                                         Message message)
{
    if (VoidResult failed = co_await self->store(std::move(message))) {
        self->m_log->e(QStringLiteral("Failed to store the voice memo copy"),
                       {.cause = LoggedError(*failed)});
    }
}

QCoro::Task<VoidResult> MessageRepositoryImpl::setTaggedUsersOnMessage(QString messageId,
                                                                       QStringList userIds)
{
    return m_deps.remote->setTaggedUsersOnMessage(std::move(messageId), std::move(userIds));
}

QCoro::Task<VoidResult> MessageRepositoryImpl::forwardOwnMessage(QString messageId,
                                                                 QString conversationId)
{
    auto self = shared_from_this();
    Result<Message> answer = co_await m_deps.remote->forwardOwnMessage(messageId, conversationId);
    if (!answer) {
        co_return answer.error();
    }
    co_return co_await store(*answer);
}

QCoro::Task<Result<Message>>
MessageRepositoryImpl::saveToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                       std::optional<QString> workspaceId)
{
    auto self = shared_from_this();
    Result<Message> answer =
        co_await m_deps.remote->saveToVoiceMemo(folderId, messageId, workspaceId);
    if (answer) {
        runDetached(storeInBackground(self, *answer),
                    QStringLiteral("MessageRepository saveToVoiceMemo store"));
    }
    co_return answer;
}

QCoro::Task<Result<Message>> MessageRepositoryImpl::getBulletListSummaryAI(QString messageId)
{
    auto self = shared_from_this();
    Result<Message> answer = co_await m_deps.remote->getBulletListSummaryAI(messageId);
    if (answer) {
        if (VoidResult failed = co_await store(*answer)) {
            co_return failure(*failed);
        }
    }
    co_return answer;
}

QCoro::Task<std::optional<Message>>
MessageRepositoryImpl::sendPrerecordedMessage(QString prerecordedId, QString conversationId)
{
    auto self = shared_from_this();
    Result<Message> answer =
        co_await m_deps.remote->sendPrerecordedMessage(prerecordedId, conversationId);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return co_await storeNewMessage(*answer);
}

QCoro::Task<std::optional<Message>>
MessageRepositoryImpl::sendPrerecordedMessageAsReply(QString prerecordedId, QString conversationId,
                                                     QString repliedToId)
{
    auto self = shared_from_this();
    const std::optional<Message> replied = co_await readOne(repliedToId);
    if (!replied) {
        m_log->e(QStringLiteral("Failed to find message to reply to: ") + repliedToId);
        co_return std::nullopt;
    }
    // A reply to a reply goes to the thread's root.
    const QString root = replied->parentMessageId.value_or(repliedToId);
    Result<Message> answer =
        co_await m_deps.remote->replyWithPrerecordedMessage(conversationId, prerecordedId, root);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return co_await storeNewMessage(*answer);
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::storeNewMessage(Message message)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await store(message)) {
        m_log->e(QStringLiteral("Failed to store the new message"),
                 {.cause = LoggedError(*failed)});
    }
    if (message.parentMessageId && !co_await isMessageStored(*message.parentMessageId)) {
        co_await m_debouncer->fetchMessage(*message.parentMessageId);
    }
    if (m_deps.conversations && message.conversationId && !message.conversationId->isEmpty()) {
        co_await m_deps.conversations->setSortOrder(*message.conversationId,
                                                    DateTime::now(m_deps.clock));
    }
    co_return message;
}

QCoro::Task<Result<Message>>
MessageRepositoryImpl::createMessageFromAudio(QByteArray audio,
                                              std::shared_ptr<CheckFeatureFlag> flags,
                                              qint64 durationMs, bool webBuild, Message message)
{
    auto self = shared_from_this();
    if (VoidResult failed = co_await m_deps.local->upsert(message)) {
        co_return failure(*failed);
    }
    Result<Message> answer =
        co_await m_deps.remote->createMessageFromAudio(std::move(audio), durationMs, message);
    if (answer) {
        updateNotNotifiedUsers(answer->messageId, answer->conversationId.value_or(QString()),
                               answer->usersNotAllowedReceiveNotifications, flags, webBuild);
    }
    co_return answer;
}

void MessageRepositoryImpl::updateNotNotifiedUsers(QString messageId, QString conversationId,
                                                   QList<UsersNotAllowedReceiveNotifications> users,
                                                   std::shared_ptr<CheckFeatureFlag> flags,
                                                   bool webBuild)
{
    if (!flags || !flags->call(QStringLiteral("phone_sms_notify")) || webBuild) {
        return;
    }
    if (!users.isEmpty() && m_deps.analytics) {
        QStringList phones;
        for (const UsersNotAllowedReceiveNotifications& user : users) {
            phones.append(user.phone);
        }
        m_deps.analytics->trackEvent(
            QStringLiteral("Client Needs to Notify on Message"),
            {{QStringLiteral("message_id"), messageId},
             {QStringLiteral("conversation_id"), conversationId},
             {QStringLiteral("notify_phones"), phones.join(QStringLiteral(","))}});
    }
    NotNotifiedUsers map =
        m_notNotifiedUsers.hasValue() ? m_notNotifiedUsers.value() : NotNotifiedUsers();
    map.insert(conversationId, users);
    m_lastNotNotifiedUsers.add({conversationId, users});
    m_notNotifiedUsers.add(map);
}

// ---- interactions

QCoro::Task<Result<QList<MessageInteraction>>>
MessageRepositoryImpl::fetchMessageInteractions(QString messageId)
{
    auto self = shared_from_this();
    Result<MessageInteractionData> answer =
        co_await m_deps.remote->fetchMessageInteractions(messageId);
    if (!answer) {
        co_return failure(answer.error());
    }
    if (VoidResult failed = co_await m_deps.localInteractions->bulkUpsert(answer->interactions)) {
        co_return failure(*failed);
    }
    if (VoidResult failed = co_await updateOne(answer->message)) {
        co_return failure(*failed);
    }
    co_return answer->interactions;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::updateMyMessageInteractions(QString messageId)
{
    auto self = shared_from_this();
    Result<QList<MessageInteraction>> read =
        co_await m_deps.localInteractions->readByMessageId(messageId);
    if (!read) {
        co_return read.error();
    }
    QList<MessageInteraction> all = *read;
    for (MessageInteraction& interaction : all) {
        if (m_myProfile && interaction.userId == m_myProfile->id) {
            interaction.isNotified = true;
        }
    }
    co_return co_await m_deps.localInteractions->bulkUpsert(all);
}

// ---- plain reads

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::getWelcomeMessage(QString workspaceId)
{
    Result<Message> answer = co_await m_deps.remote->fetchWelcomeMessage(workspaceId);
    co_return answer ? std::optional<Message>(*answer) : std::nullopt;
}

QCoro::Task<Result<MessageOpenGraphData>>
MessageRepositoryImpl::getOpenGraphMessageInfo(QString messageId)
{
    return m_deps.remote->getOpenGraphMessageInfo(std::move(messageId));
}

QCoro::Task<std::optional<QUrl>> MessageRepositoryImpl::getAudioFileUrl(QString audioFileId,
                                                                        QString messageId)
{
    Result<std::optional<QUrl>> answer =
        co_await m_deps.remote->fetchAudioFileUrl(audioFileId, QStringLiteral("mp3"), messageId);
    co_return answer ? *answer : std::nullopt;
}

} // namespace ondrel

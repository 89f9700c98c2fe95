#include "data/messages/repository/instrumented_message_repository.h"

#include "instrumented/instrumentation_registry.h"

namespace ondrel {

namespace {

QString repositoryMethod(const char* name)
{
    return QStringLiteral("MessageRepository.") + QString::fromLatin1(name);
}

} // namespace

InstrumentedMessageRepository::InstrumentedMessageRepository(
    std::shared_ptr<MessageRepositoryImpl> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<VoidResult> InstrumentedMessageRepository::handleUpdate(Update update, QString userId)
{
    return m_registry.instrument(repositoryMethod("handleUpdate"),
                                 m_inner->handleUpdate(std::move(update), std::move(userId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::removeMessagesByConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("removeMessagesByConversation"),
                                 m_inner->removeMessagesByConversation(std::move(conversationId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::removeMessagesByWorkspaceIds(QStringList workspaceIds)
{
    return m_registry.instrument(repositoryMethod("removeMessagesByWorkspaceIds"),
                                 m_inner->removeMessagesByWorkspaceIds(std::move(workspaceIds)));
}

QCoro::Task<NetworkOutcome>
InstrumentedMessageRepository::refreshRecentMessages(CallContext context)
{
    return m_registry.instrument(repositoryMethod("refreshRecentMessages"),
                                 m_inner->refreshRecentMessages(std::move(context)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::ensureNotifiedFromServer(Direction direction,
                                                                                CallContext context)
{
    return m_registry.instrument(repositoryMethod("ensureNotifiedFromServer"),
                                 m_inner->ensureNotifiedFromServer(direction, std::move(context)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::getOrLoadMessage(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getOrLoadMessage"),
                                 m_inner->getOrLoadMessage(std::move(messageId)));
}

QCoro::Task<void> InstrumentedMessageRepository::clear()
{
    return m_registry.instrument(repositoryMethod("clear"), m_inner->clear());
}

QCoro::Task<std::optional<Message>> InstrumentedMessageRepository::readOne(QString messageId)
{
    return m_registry.instrument(repositoryMethod("readOne"),
                                 m_inner->readOne(std::move(messageId)));
}

QCoro::Task<std::optional<Message>> InstrumentedMessageRepository::getById(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getById"),
                                 m_inner->getById(std::move(messageId)));
}

QCoro::Task<Result<Message>> InstrumentedMessageRepository::loadMessage(QString messageId)
{
    return m_registry.instrument(repositoryMethod("loadMessage"),
                                 m_inner->loadMessage(std::move(messageId)));
}

QCoro::Task<Result<Message>> InstrumentedMessageRepository::refreshMessage(QString messageId)
{
    return m_registry.instrument(repositoryMethod("refreshMessage"),
                                 m_inner->refreshMessage(std::move(messageId)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::getMessageByClientId(QString clientId)
{
    return m_registry.instrument(repositoryMethod("getMessageByClientId"),
                                 m_inner->getMessageByClientId(std::move(clientId)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::getBySequence(QString conversationId, qint64 sequence)
{
    return m_registry.instrument(repositoryMethod("getBySequence"),
                                 m_inner->getBySequence(std::move(conversationId), sequence));
}

QCoro::Task<bool> InstrumentedMessageRepository::isMessageStored(QString messageId)
{
    return m_registry.instrument(repositoryMethod("isMessageStored"),
                                 m_inner->isMessageStored(std::move(messageId)));
}

QCoro::Task<Result<QList<Message>>> InstrumentedMessageRepository::readChannelMessagesWithFilters(
    QString conversationId, std::optional<bool> notify, std::optional<DateTime> date)
{
    return m_registry.instrument(repositoryMethod("readChannelMessagesWithFilters"),
                                 m_inner->readChannelMessagesWithFilters(std::move(conversationId),
                                                                         std::move(notify),
                                                                         std::move(date)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::ensureNotifiedFromServer(
    Direction direction, std::optional<QString> conversationId, std::optional<QString> workspaceId)
{
    return m_registry.instrument(repositoryMethod("ensureNotifiedFromServer"),
                                 m_inner->ensureNotifiedFromServer(
                                     direction, std::move(conversationId), std::move(workspaceId)));
}

Stream<Result<std::optional<Message>>> InstrumentedMessageRepository::watchById(QString messageId)
{
    return m_inner->watchById(std::move(messageId));
}

Stream<Result<std::optional<Message>>>
InstrumentedMessageRepository::watchBySequence(QString conversationId, qint64 sequence)
{
    return m_inner->watchBySequence(std::move(conversationId), sequence);
}

Stream<Result<std::optional<MessageStatus>>>
InstrumentedMessageRepository::watchStatus(QString messageId)
{
    return m_inner->watchStatus(std::move(messageId));
}

Stream<Result<std::optional<MessageAudio>>>
InstrumentedMessageRepository::watchAudio(QString messageId)
{
    return m_inner->watchAudio(std::move(messageId));
}

Stream<std::optional<Message>>
InstrumentedMessageRepository::watchFirstConversationMessage(QString conversationId)
{
    return m_inner->watchFirstConversationMessage(std::move(conversationId));
}

Stream<MessageRepositoryImpl::Discussion>
InstrumentedMessageRepository::streamDiscussion(QString rootMessageId)
{
    return m_inner->streamDiscussion(std::move(rootMessageId));
}

Stream<Result<QList<Attachment>>> InstrumentedMessageRepository::watchConversationAttachments(
    QString conversationId, std::optional<ConversationAttachmentCategory> category)
{
    return m_inner->watchConversationAttachments(std::move(conversationId), std::move(category));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::loadMissingBySequences(QString conversationId, qint64 first,
                                                      qint64 last)
{
    return m_registry.instrument(
        repositoryMethod("loadMissingBySequences"),
        m_inner->loadMissingBySequences(std::move(conversationId), first, last));
}

QCoro::Task<void> InstrumentedMessageRepository::warmConversationMessages(QString conversationId,
                                                                          qint64 anchorSequence,
                                                                          qint64 highestSequence)
{
    return m_registry.instrument(repositoryMethod("warmConversationMessages"),
                                 m_inner->warmConversationMessages(
                                     std::move(conversationId), anchorSequence, highestSequence));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::createPendingMessage(PendingMessage pending)
{
    return m_registry.instrument(repositoryMethod("createPendingMessage"),
                                 m_inner->createPendingMessage(std::move(pending)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::store(Message message)
{
    return m_registry.instrument(repositoryMethod("store"), m_inner->store(std::move(message)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::updateOne(Message message)
{
    return m_registry.instrument(repositoryMethod("updateOne"),
                                 m_inner->updateOne(std::move(message)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::saveMessage(Message message)
{
    return m_registry.instrument(repositoryMethod("saveMessage"),
                                 m_inner->saveMessage(std::move(message)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::storeList(QList<Message> messages)
{
    return m_registry.instrument(repositoryMethod("storeList"),
                                 m_inner->storeList(std::move(messages)));
}

void InstrumentedMessageRepository::clearPeekCache()
{
    return m_inner->clearPeekCache();
}

std::optional<Message> InstrumentedMessageRepository::peekMessage(const QString& id)
{
    return m_inner->peekMessage(id);
}

Stream<Result<std::optional<Message>>> InstrumentedMessageRepository::watchOne(QString id)
{
    return m_inner->watchOne(std::move(id));
}

QCoro::Task<Result<QList<Message>>> InstrumentedMessageRepository::getMessagesByIds(QStringList ids)
{
    return m_registry.instrument(repositoryMethod("getMessagesByIds"),
                                 m_inner->getMessagesByIds(std::move(ids)));
}

Stream<Result<QList<MessagePtr>>> InstrumentedMessageRepository::watchByIds(QStringList ids)
{
    return m_inner->watchByIds(std::move(ids));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::getMessagesAfter(QString conversationId, qint64 fromSequence,
                                                qint64 count)
{
    return m_registry.instrument(
        repositoryMethod("getMessagesAfter"),
        m_inner->getMessagesAfter(std::move(conversationId), fromSequence, count));
}

std::optional<Message> InstrumentedMessageRepository::peekBySequence(const QString& conversationId,
                                                                     qint64 sequence)
{
    return m_inner->peekBySequence(conversationId, sequence);
}

QCoro::Task<Result<std::optional<Message>>>
InstrumentedMessageRepository::getLastMessageByConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getLastMessageByConversation"),
                                 m_inner->getLastMessageByConversation(std::move(conversationId)));
}

Stream<Result<std::optional<MessagePtr>>>
InstrumentedMessageRepository::watchLastMessageByConversation(QString conversationId)
{
    return m_inner->watchLastMessageByConversation(std::move(conversationId));
}

Stream<Result<std::optional<Message>>>
InstrumentedMessageRepository::watchNextMessage(QString messageId)
{
    return m_inner->watchNextMessage(std::move(messageId));
}

QCoro::Task<Result<std::optional<DateTime>>>
InstrumentedMessageRepository::readLastMessageDate(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("readLastMessageDate"),
                                 m_inner->readLastMessageDate(std::move(conversationId)));
}

QCoro::Task<Result<bool>>
InstrumentedMessageRepository::conversationHasMessages(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("conversationHasMessages"),
                                 m_inner->conversationHasMessages(std::move(conversationId)));
}

QCoro::Task<Result<qint64>>
InstrumentedMessageRepository::getMaxLoadedSequence(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getMaxLoadedSequence"),
                                 m_inner->getMaxLoadedSequence(std::move(conversationId)));
}

qint64 InstrumentedMessageRepository::peekMaxLoadedSequence(const QString& conversationId)
{
    return m_inner->peekMaxLoadedSequence(conversationId);
}

Stream<qint64> InstrumentedMessageRepository::watchMaxLoadedSequence(QString conversationId)
{
    return m_inner->watchMaxLoadedSequence(std::move(conversationId));
}

qint64 InstrumentedMessageRepository::peekMaxSequence(const QString& conversationId)
{
    return m_inner->peekMaxSequence(conversationId);
}

Stream<qint64> InstrumentedMessageRepository::watchMaxSequence(QString conversationId)
{
    return m_inner->watchMaxSequence(std::move(conversationId));
}

qint64 InstrumentedMessageRepository::peekMaxServerSequence(const QString& conversationId)
{
    return m_inner->peekMaxServerSequence(conversationId);
}

Stream<qint64> InstrumentedMessageRepository::watchMaxServerSequence(QString conversationId)
{
    return m_inner->watchMaxServerSequence(std::move(conversationId));
}

Stream<qint64> InstrumentedMessageRepository::watchMaxLiveSequence(QString conversationId)
{
    return m_inner->watchMaxLiveSequence(std::move(conversationId));
}

void InstrumentedMessageRepository::setChannelMaxSequence(const QString& conversationId,
                                                          qint64 sequence)
{
    return m_inner->setChannelMaxSequence(conversationId, sequence);
}

QCoro::Task<Result<qint64>>
InstrumentedMessageRepository::getLastLiveSequenceAtOrBelow(QString conversationId, qint64 sequence)
{
    return m_registry.instrument(
        repositoryMethod("getLastLiveSequenceAtOrBelow"),
        m_inner->getLastLiveSequenceAtOrBelow(std::move(conversationId), sequence));
}

bool InstrumentedMessageRepository::isDateBoundary(const QString& conversationId, qint64 sequence)
{
    return m_inner->isDateBoundary(conversationId, sequence);
}

Stream<bool> InstrumentedMessageRepository::watchDateBoundary(QString conversationId,
                                                              qint64 sequence)
{
    return m_inner->watchDateBoundary(std::move(conversationId), sequence);
}

Stream<Result<QList<Message>>>
InstrumentedMessageRepository::watchPendingMessages(QString conversationId)
{
    return m_inner->watchPendingMessages(std::move(conversationId));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::getUnseenMessages(QString conversationId, QString currentUserId,
                                                 qint64 seenSequence)
{
    return m_registry.instrument(repositoryMethod("getUnseenMessages"),
                                 m_inner->getUnseenMessages(std::move(conversationId),
                                                            std::move(currentUserId),
                                                            seenSequence));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::watchUnseenMessages(QString conversationId, QString currentUserId,
                                                   qint64 seenSequence)
{
    return m_inner->watchUnseenMessages(std::move(conversationId), std::move(currentUserId),
                                        seenSequence);
}

Stream<Result<UnseenCount>> InstrumentedMessageRepository::watchUnseenCount(QString conversationId,
                                                                            QString currentUserId,
                                                                            qint64 seenSequence)
{
    return m_inner->watchUnseenCount(std::move(conversationId), std::move(currentUserId),
                                     seenSequence);
}

QCoro::Task<Result<qint64>>
InstrumentedMessageRepository::getNotifiedCount(std::optional<QString> conversationId)
{
    return m_registry.instrument(repositoryMethod("getNotifiedCount"),
                                 m_inner->getNotifiedCount(std::move(conversationId)));
}

QCoro::Task<Result<QList<Message>>> InstrumentedMessageRepository::getNotifiedMessagesUpToSequence(
    QString conversationId, QString currentUserId, qint64 sequence)
{
    return m_registry.instrument(repositoryMethod("getNotifiedMessagesUpToSequence"),
                                 m_inner->getNotifiedMessagesUpToSequence(std::move(conversationId),
                                                                          std::move(currentUserId),
                                                                          sequence));
}

Stream<Result<QStringList>> InstrumentedMessageRepository::watchAllNotifiedIds()
{
    return m_inner->watchAllNotifiedIds();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::getDiscussionMessages(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getDiscussionMessages"),
                                 m_inner->getDiscussionMessages(std::move(messageId)));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::watchDiscussionMessages(QString messageId)
{
    return m_inner->watchDiscussionMessages(std::move(messageId));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::getMessageReplies(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getMessageReplies"),
                                 m_inner->getMessageReplies(std::move(messageId)));
}

ThreadPositioning InstrumentedMessageRepository::peekThreadPositioning(const QString& parentId)
{
    return m_inner->peekThreadPositioning(parentId);
}

Stream<ThreadPositioning> InstrumentedMessageRepository::watchThreadPositioning(QString parentId)
{
    return m_inner->watchThreadPositioning(std::move(parentId));
}

Stream<qint64> InstrumentedMessageRepository::watchThreadNotifiedCount(QString parentId)
{
    return m_inner->watchThreadNotifiedCount(std::move(parentId));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedMessageRepository::watchRecentMessageList(QStringList conversationIds, int limit,
                                                      bool onlyNotified, DateTime since)
{
    return m_inner->watchRecentMessageList(std::move(conversationIds), limit, onlyNotified,
                                           std::move(since));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedMessageRepository::watchRecentMessagesByUser(QString userId, std::optional<int> limit)
{
    return m_inner->watchRecentMessagesByUser(std::move(userId), std::move(limit));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedMessageRepository::watchInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    return m_inner->watchInProgressMessageList(std::move(excludedCreatorId));
}

QCoro::Task<Result<QList<MessageListEntry>>>
InstrumentedMessageRepository::getInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    return m_registry.instrument(repositoryMethod("getInProgressMessageList"),
                                 m_inner->getInProgressMessageList(std::move(excludedCreatorId)));
}

Stream<Result<QList<MessagePtr>>> InstrumentedMessageRepository::watchAllVoiceMemos()
{
    return m_inner->watchAllVoiceMemos();
}

Stream<Result<qint64>> InstrumentedMessageRepository::watchAllVoiceMemosCount()
{
    return m_inner->watchAllVoiceMemosCount();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                         DateTime since)
{
    return m_registry.instrument(
        repositoryMethod("readVoiceMemosWithFilters"),
        m_inner->readVoiceMemosWithFilters(std::move(creatorId), std::move(since)));
}

Stream<Result<std::optional<MessagePtr>>>
InstrumentedMessageRepository::watchVoiceMemoBySourceId(QString sourceMessageId)
{
    return m_inner->watchVoiceMemoBySourceId(std::move(sourceMessageId));
}

Stream<Result<bool>> InstrumentedMessageRepository::firstVoiceMemoRecorded()
{
    return m_inner->firstVoiceMemoRecorded();
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::watchLabelMessages(QString conversationId, QString labelId)
{
    return m_inner->watchLabelMessages(std::move(conversationId), std::move(labelId));
}

Stream<Result<QStringList>>
InstrumentedMessageRepository::watchLabelMessageIds(QString conversationId, QString labelId)
{
    return m_inner->watchLabelMessageIds(std::move(conversationId), std::move(labelId));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::watchMessagesWithNotes(std::optional<QString> conversationId,
                                                      std::optional<QString> workspaceId)
{
    return m_inner->watchMessagesWithNotes(std::move(conversationId), std::move(workspaceId));
}

Stream<Result<bool>> InstrumentedMessageRepository::hasOwnMessages(QString userId)
{
    return m_inner->hasOwnMessages(std::move(userId));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::watchMessagesForVoiceCloning(QString userId)
{
    return m_inner->watchMessagesForVoiceCloning(std::move(userId));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::searchMessages(SearchFilter filter, bool voiceMemosOnly)
{
    return m_registry.instrument(repositoryMethod("searchMessages"),
                                 m_inner->searchMessages(std::move(filter), voiceMemosOnly));
}

QCoro::Task<Result<qint64>> InstrumentedMessageRepository::getLocalMessagesCount()
{
    return m_registry.instrument(repositoryMethod("getLocalMessagesCount"),
                                 m_inner->getLocalMessagesCount());
}

QCoro::Task<Result<qint64>> InstrumentedMessageRepository::getLocalDatabaseSize()
{
    return m_registry.instrument(repositoryMethod("getLocalDatabaseSize"),
                                 m_inner->getLocalDatabaseSize());
}

qsizetype InstrumentedMessageRepository::getPeekCacheSize()
{
    return m_inner->getPeekCacheSize();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::getConversationMessages(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getConversationMessages"),
                                 m_inner->getConversationMessages(std::move(conversationId)));
}

QCoro::Task<Result<QList<Message>>> InstrumentedMessageRepository::getAllMessages()
{
    return m_registry.instrument(repositoryMethod("getAllMessages"), m_inner->getAllMessages());
}

QCoro::Task<Result<QList<MessageInteraction>>>
InstrumentedMessageRepository::readMessageInteractions(QString messageId)
{
    return m_registry.instrument(repositoryMethod("readMessageInteractions"),
                                 m_inner->readMessageInteractions(std::move(messageId)));
}

std::function<Stream<Result<QList<MessagePtr>>>(QStringList)>
InstrumentedMessageRepository::watchByIdsFunction()
{
    return [this](QStringList ids) { return watchByIds(std::move(ids)); };
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::refreshConversationMessages(QString conversationId, int limit)
{
    return m_registry.instrument(
        repositoryMethod("refreshConversationMessages"),
        m_inner->refreshConversationMessages(std::move(conversationId), limit));
}

QCoro::Task<std::optional<QSet<qint64>>>
InstrumentedMessageRepository::resolveMissingSequences(QString conversationId, qint64 first,
                                                       qint64 last)
{
    return m_registry.instrument(
        repositoryMethod("resolveMissingSequences"),
        m_inner->resolveMissingSequences(std::move(conversationId), first, last));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::loadUnseenStart(QString conversationId,
                                                                       QString userId,
                                                                       qint64 highestSequence,
                                                                       QSet<QString> passOver,
                                                                       qint64 seenSequence)
{
    return m_registry.instrument(repositoryMethod("loadUnseenStart"),
                                 m_inner->loadUnseenStart(std::move(conversationId),
                                                          std::move(userId), highestSequence,
                                                          std::move(passOver), seenSequence));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedMessageRepository::fetchConversationHistory(DateTime before, QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("fetchConversationHistory"),
        m_inner->fetchConversationHistory(before, std::move(conversationId)));
}

QCoro::Task<Result<bool>> InstrumentedMessageRepository::updateMessageHeard(qint64 durationMs,
                                                                            QString messageId,
                                                                            qint64 positionMs,
                                                                            HeardOptions options)
{
    return m_registry.instrument(
        repositoryMethod("updateMessageHeard"),
        m_inner->updateMessageHeard(durationMs, std::move(messageId), positionMs, options));
}

QCoro::Task<Result<bool>> InstrumentedMessageRepository::updateMessageTTSHeard(QString messageId)
{
    return m_registry.instrument(repositoryMethod("updateMessageTTSHeard"),
                                 m_inner->updateMessageTTSHeard(std::move(messageId)));
}

QCoro::Task<NetworkOutcome> InstrumentedMessageRepository::refreshVoiceMemos()
{
    return m_registry.instrument(repositoryMethod("refreshVoiceMemos"),
                                 m_inner->refreshVoiceMemos());
}

QCoro::Task<QList<Message>>
InstrumentedMessageRepository::fetchVoiceMemos(std::optional<QString> folderId,
                                               std::optional<QString> workspaceId)
{
    return m_registry.instrument(
        repositoryMethod("fetchVoiceMemos"),
        m_inner->fetchVoiceMemos(std::move(folderId), std::move(workspaceId)));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedMessageRepository::globalWatchLabelMessages(QStringList labelIds)
{
    return m_inner->globalWatchLabelMessages(std::move(labelIds));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::refreshLabelMessages(QStringList labelIds)
{
    return m_registry.instrument(repositoryMethod("refreshLabelMessages"),
                                 m_inner->refreshLabelMessages(std::move(labelIds)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::refreshMessagesWithNotes()
{
    return m_registry.instrument(repositoryMethod("refreshMessagesWithNotes"),
                                 m_inner->refreshMessagesWithNotes());
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::searchPlaylistMessages(Playlist playlist)
{
    return m_registry.instrument(repositoryMethod("searchPlaylistMessages"),
                                 m_inner->searchPlaylistMessages(std::move(playlist)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::ensureCached(QList<MessageId> ids)
{
    return m_registry.instrument(repositoryMethod("ensureCached"),
                                 m_inner->ensureCached(std::move(ids)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::update(QString messageId,
                                                              MessageFieldUpdate fields)
{
    return m_registry.instrument(repositoryMethod("update"),
                                 m_inner->update(std::move(messageId), std::move(fields)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::deleteMessage(QString messageId,
                                                                     bool offlineOnly)
{
    return m_registry.instrument(repositoryMethod("deleteMessage"),
                                 m_inner->deleteMessage(std::move(messageId), offlineOnly));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::deleteOffline(QString messageId)
{
    return m_registry.instrument(repositoryMethod("deleteOffline"),
                                 m_inner->deleteOffline(std::move(messageId)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::removeMessagesByIds(QStringList messageIds)
{
    return m_registry.instrument(repositoryMethod("removeMessagesByIds"),
                                 m_inner->removeMessagesByIds(std::move(messageIds)));
}

QCoro::Task<Result<Attachment>>
InstrumentedMessageRepository::addAttachmentToMessage(QString messageId, Attachment attachment)
{
    return m_registry.instrument(
        repositoryMethod("addAttachmentToMessage"),
        m_inner->addAttachmentToMessage(std::move(messageId), std::move(attachment)));
}

QCoro::Task<Result<bool>> InstrumentedMessageRepository::deleteAttachment(QString messageId,
                                                                          QString attachmentId)
{
    return m_registry.instrument(
        repositoryMethod("deleteAttachment"),
        m_inner->deleteAttachment(std::move(messageId), std::move(attachmentId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::updateFileAttachmentLink(AttachmentData data, QString link,
                                                        ServerAttachmentStatus status,
                                                        std::optional<qint64> percentComplete)
{
    return m_registry.instrument(repositoryMethod("updateFileAttachmentLink"),
                                 m_inner->updateFileAttachmentLink(std::move(data), std::move(link),
                                                                   status, percentComplete));
}

QCoro::Task<bool> InstrumentedMessageRepository::setReactionsLabels(QString messageId,
                                                                    QString reactionId)
{
    return m_registry.instrument(
        repositoryMethod("setReactionsLabels"),
        m_inner->setReactionsLabels(std::move(messageId), std::move(reactionId)));
}

QCoro::Task<bool> InstrumentedMessageRepository::removeReactionsLabels(QString messageId,
                                                                       QString reactionId)
{
    return m_registry.instrument(
        repositoryMethod("removeReactionsLabels"),
        m_inner->removeReactionsLabels(std::move(messageId), std::move(reactionId)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::updateName(QString messageId, QString name)
{
    return m_registry.instrument(repositoryMethod("updateName"),
                                 m_inner->updateName(std::move(messageId), std::move(name)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::updateMessageText(Message message, QString audioId, QString text)
{
    return m_registry.instrument(
        repositoryMethod("updateMessageText"),
        m_inner->updateMessageText(std::move(message), std::move(audioId), std::move(text)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::setTaggedUsersOnMessage(QString messageId,
                                                                               QStringList userIds)
{
    return m_registry.instrument(
        repositoryMethod("setTaggedUsersOnMessage"),
        m_inner->setTaggedUsersOnMessage(std::move(messageId), std::move(userIds)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::forwardOwnMessage(QString messageId,
                                                                         QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("forwardOwnMessage"),
        m_inner->forwardOwnMessage(std::move(messageId), std::move(conversationId)));
}

QCoro::Task<Result<Message>>
InstrumentedMessageRepository::saveToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                               std::optional<QString> workspaceId)
{
    return m_registry.instrument(repositoryMethod("saveToVoiceMemo"),
                                 m_inner->saveToVoiceMemo(std::move(folderId), std::move(messageId),
                                                          std::move(workspaceId)));
}

QCoro::Task<Result<Message>>
InstrumentedMessageRepository::getBulletListSummaryAI(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getBulletListSummaryAI"),
                                 m_inner->getBulletListSummaryAI(std::move(messageId)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::sendPrerecordedMessage(QString prerecordedId, QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("sendPrerecordedMessage"),
        m_inner->sendPrerecordedMessage(std::move(prerecordedId), std::move(conversationId)));
}

QCoro::Task<std::optional<Message>> InstrumentedMessageRepository::sendPrerecordedMessageAsReply(
    QString prerecordedId, QString conversationId, QString repliedToId)
{
    return m_registry.instrument(repositoryMethod("sendPrerecordedMessageAsReply"),
                                 m_inner->sendPrerecordedMessageAsReply(std::move(prerecordedId),
                                                                        std::move(conversationId),
                                                                        std::move(repliedToId)));
}

QCoro::Task<Result<Message>> InstrumentedMessageRepository::createMessageFromAudio(
    QByteArray audio, std::shared_ptr<CheckFeatureFlag> flags, qint64 durationMs, bool webBuild,
    Message message)
{
    return m_registry.instrument(repositoryMethod("createMessageFromAudio"),
                                 m_inner->createMessageFromAudio(std::move(audio), std::move(flags),
                                                                 durationMs, webBuild,
                                                                 std::move(message)));
}

void InstrumentedMessageRepository::updateNotNotifiedUsers(
    QString messageId, QString conversationId, QList<UsersNotAllowedReceiveNotifications> users,
    std::shared_ptr<CheckFeatureFlag> flags, bool webBuild)
{
    return m_inner->updateNotNotifiedUsers(std::move(messageId), std::move(conversationId),
                                           std::move(users), std::move(flags), webBuild);
}

Stream<MessageRepositoryImpl::NotNotifiedUsers>
InstrumentedMessageRepository::notNotifiedUsersNotificationStream()
{
    return m_inner->notNotifiedUsersNotificationStream();
}

Stream<MessageRepositoryImpl::LastNotNotifiedUsers>
InstrumentedMessageRepository::lastNotNotifiedUsersStream()
{
    return m_inner->lastNotNotifiedUsersStream();
}

QCoro::Task<Result<QList<MessageInteraction>>>
InstrumentedMessageRepository::fetchMessageInteractions(QString messageId)
{
    return m_registry.instrument(repositoryMethod("fetchMessageInteractions"),
                                 m_inner->fetchMessageInteractions(std::move(messageId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::updateMyMessageInteractions(QString messageId)
{
    return m_registry.instrument(repositoryMethod("updateMyMessageInteractions"),
                                 m_inner->updateMyMessageInteractions(std::move(messageId)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::getWelcomeMessage(QString workspaceId)
{
    return m_registry.instrument(repositoryMethod("getWelcomeMessage"),
                                 m_inner->getWelcomeMessage(std::move(workspaceId)));
}

QCoro::Task<Result<MessageOpenGraphData>>
InstrumentedMessageRepository::getOpenGraphMessageInfo(QString messageId)
{
    return m_registry.instrument(repositoryMethod("getOpenGraphMessageInfo"),
                                 m_inner->getOpenGraphMessageInfo(std::move(messageId)));
}

QCoro::Task<std::optional<QUrl>> InstrumentedMessageRepository::getAudioFileUrl(QString audioFileId,
                                                                                QString messageId)
{
    return m_registry.instrument(
        repositoryMethod("getAudioFileUrl"),
        m_inner->getAudioFileUrl(std::move(audioFileId), std::move(messageId)));
}

} // namespace ondrel

// The repository's operations that the local store answers as it is: same arguments, same
// result, the same stream object, synchronous ones synchronous.
#include "data/messages/repository/message_repository_impl.h"

namespace ondrel {

std::optional<Message> MessageRepositoryImpl::peekMessage(const QString& id)
{
    return m_deps.local->peek(id);
}

Stream<Result<std::optional<Message>>> MessageRepositoryImpl::watchOne(QString id)
{
    return m_deps.local->watchById(std::move(id));
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::getMessagesByIds(QStringList ids)
{
    return m_deps.local->readByIds(std::move(ids));
}

Stream<Result<QList<MessagePtr>>> MessageRepositoryImpl::watchByIds(QStringList ids)
{
    return m_deps.local->watchByIds(std::move(ids));
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::getMessagesAfter(QString conversationId, qint64 fromSequence, qint64 count)
{
    return m_deps.local->getMessagesAfter(std::move(conversationId), fromSequence, count);
}

std::optional<Message> MessageRepositoryImpl::peekBySequence(const QString& conversationId,
                                                             qint64 sequence)
{
    return m_deps.local->peekBySequence(conversationId, sequence);
}

QCoro::Task<Result<std::optional<Message>>>
MessageRepositoryImpl::getLastMessageByConversation(QString conversationId)
{
    return m_deps.local->readLast(std::move(conversationId));
}

Stream<Result<std::optional<MessagePtr>>>
MessageRepositoryImpl::watchLastMessageByConversation(QString conversationId)
{
    return m_deps.local->watchLastMessage(std::move(conversationId));
}

Stream<Result<std::optional<Message>>> MessageRepositoryImpl::watchNextMessage(QString messageId)
{
    return m_deps.local->watchNextMessage(std::move(messageId));
}

QCoro::Task<Result<std::optional<DateTime>>>
MessageRepositoryImpl::readLastMessageDate(QString conversationId)
{
    return m_deps.local->readLastMessageDate(std::move(conversationId));
}

QCoro::Task<Result<bool>> MessageRepositoryImpl::conversationHasMessages(QString conversationId)
{
    return m_deps.local->conversationHasMessages(std::move(conversationId));
}

QCoro::Task<Result<qint64>> MessageRepositoryImpl::getMaxLoadedSequence(QString conversationId)
{
    return m_deps.local->getMaxLoadedSequence(std::move(conversationId));
}

qint64 MessageRepositoryImpl::peekMaxLoadedSequence(const QString& conversationId)
{
    return m_deps.local->peekMaxLoadedSequence(conversationId);
}

Stream<qint64> MessageRepositoryImpl::watchMaxLoadedSequence(QString conversationId)
{
    return m_deps.local->watchMaxLoadedSequence(std::move(conversationId));
}

qint64 MessageRepositoryImpl::peekMaxSequence(const QString& conversationId)
{
    return m_deps.local->peekMaxSequence(conversationId);
}

Stream<qint64> MessageRepositoryImpl::watchMaxSequence(QString conversationId)
{
    return m_deps.local->watchMaxSequence(std::move(conversationId));
}

qint64 MessageRepositoryImpl::peekMaxServerSequence(const QString& conversationId)
{
    return m_deps.local->peekMaxServerSequence(conversationId);
}

Stream<qint64> MessageRepositoryImpl::watchMaxServerSequence(QString conversationId)
{
    return m_deps.local->watchMaxServerSequence(std::move(conversationId));
}

Stream<qint64> MessageRepositoryImpl::watchMaxLiveSequence(QString conversationId)
{
    return m_deps.local->watchMaxLiveSequence(std::move(conversationId));
}

void MessageRepositoryImpl::setChannelMaxSequence(const QString& conversationId, qint64 sequence)
{
    return m_deps.local->setChannelMaxSequence(conversationId, sequence);
}

QCoro::Task<Result<qint64>>
MessageRepositoryImpl::getLastLiveSequenceAtOrBelow(QString conversationId, qint64 sequence)
{
    return m_deps.local->readLastLiveSequenceAtOrBelow(std::move(conversationId), sequence);
}

bool MessageRepositoryImpl::isDateBoundary(const QString& conversationId, qint64 sequence)
{
    return m_deps.local->isDateBoundary(conversationId, sequence);
}

Stream<bool> MessageRepositoryImpl::watchDateBoundary(QString conversationId, qint64 sequence)
{
    return m_deps.local->watchDateBoundary(std::move(conversationId), sequence);
}

Stream<Result<QList<Message>>> MessageRepositoryImpl::watchPendingMessages(QString conversationId)
{
    return m_deps.local->watchPendingMessages(std::move(conversationId));
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::getUnseenMessages(QString conversationId,
                                                                             QString currentUserId,
                                                                             qint64 seenSequence)
{
    return m_deps.local->getUnseenMessages(std::move(conversationId), std::move(currentUserId),
                                           seenSequence);
}

Stream<Result<QList<MessagePtr>>> MessageRepositoryImpl::watchUnseenMessages(QString conversationId,
                                                                             QString currentUserId,
                                                                             qint64 seenSequence)
{
    return m_deps.local->watchUnseenMessages(std::move(conversationId), std::move(currentUserId),
                                             seenSequence);
}

Stream<Result<UnseenCount>> MessageRepositoryImpl::watchUnseenCount(QString conversationId,
                                                                    QString currentUserId,
                                                                    qint64 seenSequence)
{
    return m_deps.local->watchUnseenCount(std::move(conversationId), std::move(currentUserId),
                                          seenSequence);
}

QCoro::Task<Result<qint64>>
MessageRepositoryImpl::getNotifiedCount(std::optional<QString> conversationId)
{
    return m_deps.local->getNotifiedCount(std::move(conversationId));
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::getNotifiedMessagesUpToSequence(QString conversationId,
                                                       QString currentUserId, qint64 sequence)
{
    return m_deps.local->getNotifiedMessagesUpToSequence(std::move(conversationId),
                                                         std::move(currentUserId), sequence);
}

Stream<Result<QStringList>> MessageRepositoryImpl::watchAllNotifiedIds()
{
    return m_deps.local->watchAllNotifiedIds();
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::getDiscussionMessages(QString messageId)
{
    return m_deps.local->readDiscussionMessages(std::move(messageId));
}

Stream<Result<QList<MessagePtr>>> MessageRepositoryImpl::watchDiscussionMessages(QString messageId)
{
    return m_deps.local->watchDiscussionMessages(std::move(messageId));
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::getMessageReplies(QString messageId)
{
    return m_deps.local->readReplies(std::move(messageId));
}

ThreadPositioning MessageRepositoryImpl::peekThreadPositioning(const QString& parentId)
{
    return m_deps.local->peekThreadPositioning(parentId);
}

Stream<ThreadPositioning> MessageRepositoryImpl::watchThreadPositioning(QString parentId)
{
    return m_deps.local->watchThreadPositioning(std::move(parentId));
}

Stream<qint64> MessageRepositoryImpl::watchThreadNotifiedCount(QString parentId)
{
    return m_deps.local->watchThreadNotifiedCount(std::move(parentId));
}

Stream<Result<QList<MessageListEntry>>>
MessageRepositoryImpl::watchRecentMessageList(QStringList conversationIds, int limit,
                                              bool onlyNotified, DateTime since)
{
    return m_deps.local->watchRecentMessageList(std::move(conversationIds), limit, onlyNotified,
                                                std::move(since));
}

Stream<Result<QList<MessageListEntry>>>
MessageRepositoryImpl::watchRecentMessagesByUser(QString userId, std::optional<int> limit)
{
    return m_deps.local->watchRecentMessagesByUser(std::move(userId), std::move(limit));
}

Stream<Result<QList<MessageListEntry>>>
MessageRepositoryImpl::watchInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    return m_deps.local->watchInProgressMessageList(std::move(excludedCreatorId));
}

QCoro::Task<Result<QList<MessageListEntry>>>
MessageRepositoryImpl::getInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    return m_deps.local->readInProgressMessageList(std::move(excludedCreatorId));
}

Stream<Result<QList<MessagePtr>>> MessageRepositoryImpl::watchAllVoiceMemos()
{
    return m_deps.local->watchAllVoiceMemos();
}

Stream<Result<qint64>> MessageRepositoryImpl::watchAllVoiceMemosCount()
{
    return m_deps.local->watchAllVoiceMemosCount();
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::readVoiceMemosWithFilters(std::optional<QString> creatorId, DateTime since)
{
    return m_deps.local->readVoiceMemosWithFilters(std::move(creatorId), std::move(since));
}

Stream<Result<std::optional<MessagePtr>>>
MessageRepositoryImpl::watchVoiceMemoBySourceId(QString sourceMessageId)
{
    return m_deps.local->watchVoiceMemoBySourceId(std::move(sourceMessageId));
}

Stream<Result<bool>> MessageRepositoryImpl::firstVoiceMemoRecorded()
{
    return m_deps.local->firstVoiceMemoRecorded();
}

Stream<Result<QList<MessagePtr>>> MessageRepositoryImpl::watchLabelMessages(QString conversationId,
                                                                            QString labelId)
{
    return m_deps.local->watchLabelMessages(std::move(conversationId), std::move(labelId));
}

Stream<Result<QStringList>> MessageRepositoryImpl::watchLabelMessageIds(QString conversationId,
                                                                        QString labelId)
{
    return m_deps.local->watchLabelMessageIds(std::move(conversationId), std::move(labelId));
}

Stream<Result<QList<MessagePtr>>>
MessageRepositoryImpl::watchMessagesWithNotes(std::optional<QString> conversationId,
                                              std::optional<QString> workspaceId)
{
    return m_deps.local->watchMessagesWithNotes(std::move(conversationId), std::move(workspaceId));
}

Stream<Result<bool>> MessageRepositoryImpl::hasOwnMessages(QString userId)
{
    return m_deps.local->hasOwnMessages(std::move(userId));
}

Stream<Result<QList<MessagePtr>>>
MessageRepositoryImpl::watchMessagesForVoiceCloning(QString userId)
{
    return m_deps.local->watchMessagesForVoiceCloning(std::move(userId));
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::searchMessages(SearchFilter filter,
                                                                          bool voiceMemosOnly)
{
    return m_deps.local->searchMessages(std::move(filter), voiceMemosOnly);
}

QCoro::Task<Result<qint64>> MessageRepositoryImpl::getLocalMessagesCount()
{
    return m_deps.local->length();
}

QCoro::Task<Result<qint64>> MessageRepositoryImpl::getLocalDatabaseSize()
{
    return m_deps.local->getStorageSizeInBytes();
}

qsizetype MessageRepositoryImpl::getPeekCacheSize()
{
    return m_deps.local->getPeekCacheSize();
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::getConversationMessages(QString conversationId)
{
    return m_deps.local->readAll(std::move(conversationId));
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::getAllMessages()
{
    return m_deps.local->readAll(std::nullopt);
}

} // namespace ondrel

#include "data/messages/store/instrumented_local_message_data_source.h"

#include "instrumented/instrumentation_registry.h"

namespace ondrel {

namespace {

QString localMethod(const char* name)
{
    return QStringLiteral("LocalMessageDataSource.") + QString::fromLatin1(name);
}

} // namespace

InstrumentedLocalMessageDataSource::InstrumentedLocalMessageDataSource(
    std::shared_ptr<LocalMessageDataSource> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<Result<std::optional<Message>>> InstrumentedLocalMessageDataSource::read(QString id)
{
    return m_registry.instrument(localMethod("read"), m_inner->read(std::move(id)));
}

QCoro::Task<Result<QList<Message>>> InstrumentedLocalMessageDataSource::readByIds(QStringList ids)
{
    return m_registry.instrument(localMethod("readByIds"), m_inner->readByIds(std::move(ids)));
}

QCoro::Task<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::readByClientId(QString clientId)
{
    return m_registry.instrument(localMethod("readByClientId"),
                                 m_inner->readByClientId(std::move(clientId)));
}

std::optional<Message> InstrumentedLocalMessageDataSource::peek(const QString& id)
{
    return m_inner->peek(id);
}

QCoro::Task<Result<QSet<QString>>> InstrumentedLocalMessageDataSource::existingIds(QStringList ids)
{
    return m_registry.instrument(localMethod("existingIds"), m_inner->existingIds(std::move(ids)));
}

Stream<Result<std::optional<Message>>> InstrumentedLocalMessageDataSource::watchById(QString id)
{
    return m_inner->watchById(std::move(id));
}

Stream<Result<QList<MessagePtr>>> InstrumentedLocalMessageDataSource::watchByIds(QStringList ids)
{
    return m_inner->watchByIds(std::move(ids));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readAll(std::optional<QString> conversationId)
{
    return m_registry.instrument(localMethod("readAll"),
                                 m_inner->readAll(std::move(conversationId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readByWorkspaceIds(QStringList workspaceIds)
{
    return m_registry.instrument(localMethod("readByWorkspaceIds"),
                                 m_inner->readByWorkspaceIds(std::move(workspaceIds)));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchByWorkspace(QString workspaceId)
{
    return m_inner->watchByWorkspace(std::move(workspaceId));
}

QCoro::Task<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::readLast(QString conversationId)
{
    return m_registry.instrument(localMethod("readLast"),
                                 m_inner->readLast(std::move(conversationId)));
}

Stream<Result<std::optional<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchLastMessage(QString conversationId)
{
    return m_inner->watchLastMessage(std::move(conversationId));
}

QCoro::Task<Result<std::optional<DateTime>>>
InstrumentedLocalMessageDataSource::readLastMessageDate(QString conversationId)
{
    return m_registry.instrument(localMethod("readLastMessageDate"),
                                 m_inner->readLastMessageDate(std::move(conversationId)));
}

QCoro::Task<Result<bool>>
InstrumentedLocalMessageDataSource::conversationHasMessages(QString conversationId)
{
    return m_registry.instrument(localMethod("conversationHasMessages"),
                                 m_inner->conversationHasMessages(std::move(conversationId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::getMessagesAfter(QString conversationId, qint64 fromSequence,
                                                     qint64 count)
{
    return m_registry.instrument(
        localMethod("getMessagesAfter"),
        m_inner->getMessagesAfter(std::move(conversationId), fromSequence, count));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::getNextLiveMessages(QString conversationId,
                                                        qint64 afterSequence, int limit)
{
    return m_registry.instrument(
        localMethod("getNextLiveMessages"),
        m_inner->getNextLiveMessages(std::move(conversationId), afterSequence, limit));
}

Stream<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::watchNextMessage(QString messageId)
{
    return m_inner->watchNextMessage(std::move(messageId));
}

QCoro::Task<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::readBySequence(QString conversationId, qint64 sequence)
{
    return m_registry.instrument(localMethod("readBySequence"),
                                 m_inner->readBySequence(std::move(conversationId), sequence));
}

std::optional<Message>
InstrumentedLocalMessageDataSource::peekBySequence(const QString& conversationId, qint64 sequence)
{
    return m_inner->peekBySequence(conversationId, sequence);
}

Stream<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::watchBySequence(QString conversationId, qint64 sequence)
{
    return m_inner->watchBySequence(std::move(conversationId), sequence);
}

Stream<Result<QList<MessagePtr>>> InstrumentedLocalMessageDataSource::watchLiveMessages(
    QStringList conversationIds, QString currentUserId, QStringList includedIds, DateTime since)
{
    return m_inner->watchLiveMessages(std::move(conversationIds), std::move(currentUserId),
                                      std::move(includedIds), std::move(since));
}

Stream<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::watchPendingMessages(QString conversationId)
{
    return m_inner->watchPendingMessages(std::move(conversationId));
}

QCoro::Task<Result<QList<qint64>>>
InstrumentedLocalMessageDataSource::findMissingSequences(QString conversationId, qint64 first,
                                                         qint64 last)
{
    return m_registry.instrument(
        localMethod("findMissingSequences"),
        m_inner->findMissingSequences(std::move(conversationId), first, last));
}

QCoro::Task<Result<qint64>>
InstrumentedLocalMessageDataSource::readLastLiveSequenceAtOrBelow(QString conversationId,
                                                                  qint64 sequence)
{
    return m_registry.instrument(
        localMethod("readLastLiveSequenceAtOrBelow"),
        m_inner->readLastLiveSequenceAtOrBelow(std::move(conversationId), sequence));
}

bool InstrumentedLocalMessageDataSource::isDateBoundary(const QString& conversationId,
                                                        qint64 sequence) const
{
    return m_inner->isDateBoundary(conversationId, sequence);
}

Stream<bool> InstrumentedLocalMessageDataSource::watchDateBoundary(QString conversationId,
                                                                   qint64 sequence)
{
    return m_inner->watchDateBoundary(std::move(conversationId), sequence);
}

QCoro::Task<Result<qint64>>
InstrumentedLocalMessageDataSource::getMaxLoadedSequence(QString conversationId)
{
    return m_registry.instrument(localMethod("getMaxLoadedSequence"),
                                 m_inner->getMaxLoadedSequence(std::move(conversationId)));
}

qint64
InstrumentedLocalMessageDataSource::peekMaxLoadedSequence(const QString& conversationId) const
{
    return m_inner->peekMaxLoadedSequence(conversationId);
}

Stream<qint64> InstrumentedLocalMessageDataSource::watchMaxLoadedSequence(QString conversationId)
{
    return m_inner->watchMaxLoadedSequence(std::move(conversationId));
}

qint64 InstrumentedLocalMessageDataSource::peekMaxSequence(const QString& conversationId) const
{
    return m_inner->peekMaxSequence(conversationId);
}

Stream<qint64> InstrumentedLocalMessageDataSource::watchMaxSequence(QString conversationId)
{
    return m_inner->watchMaxSequence(std::move(conversationId));
}

qint64
InstrumentedLocalMessageDataSource::peekMaxServerSequence(const QString& conversationId) const
{
    return m_inner->peekMaxServerSequence(conversationId);
}

Stream<qint64> InstrumentedLocalMessageDataSource::watchMaxServerSequence(QString conversationId)
{
    return m_inner->watchMaxServerSequence(std::move(conversationId));
}

Stream<qint64> InstrumentedLocalMessageDataSource::watchMaxLiveSequence(QString conversationId)
{
    return m_inner->watchMaxLiveSequence(std::move(conversationId));
}

void InstrumentedLocalMessageDataSource::setChannelMaxSequence(const QString& conversationId,
                                                               qint64 sequence)
{
    return m_inner->setChannelMaxSequence(conversationId, sequence);
}

void InstrumentedLocalMessageDataSource::setCurrentUserId(std::optional<QString> userId)
{
    return m_inner->setCurrentUserId(std::move(userId));
}

QCoro::Task<VoidResult>
InstrumentedLocalMessageDataSource::warmConversationMessages(QString conversationId,
                                                             qint64 seenSequence)
{
    return m_registry.instrument(
        localMethod("warmConversationMessages"),
        m_inner->warmConversationMessages(std::move(conversationId), seenSequence));
}

qsizetype InstrumentedLocalMessageDataSource::getPeekCacheSize() const
{
    return m_inner->getPeekCacheSize();
}

void InstrumentedLocalMessageDataSource::clearPeekCache()
{
    return m_inner->clearPeekCache();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::getUnseenMessages(QString conversationId, QString currentUserId,
                                                      qint64 seenSequence)
{
    return m_registry.instrument(localMethod("getUnseenMessages"),
                                 m_inner->getUnseenMessages(std::move(conversationId),
                                                            std::move(currentUserId),
                                                            seenSequence));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchUnseenMessages(QString conversationId,
                                                        QString currentUserId, qint64 seenSequence)
{
    return m_inner->watchUnseenMessages(std::move(conversationId), std::move(currentUserId),
                                        seenSequence);
}

Stream<Result<UnseenCount>>
InstrumentedLocalMessageDataSource::watchUnseenCount(QString conversationId, QString currentUserId,
                                                     qint64 seenSequence)
{
    return m_inner->watchUnseenCount(std::move(conversationId), std::move(currentUserId),
                                     seenSequence);
}

QCoro::Task<Result<qint64>>
InstrumentedLocalMessageDataSource::getNotifiedCount(std::optional<QString> conversationId)
{
    return m_registry.instrument(localMethod("getNotifiedCount"),
                                 m_inner->getNotifiedCount(std::move(conversationId)));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::getNotifiedMessagesUpToSequence(QString conversationId,
                                                                    QString currentUserId,
                                                                    qint64 sequence)
{
    return m_registry.instrument(localMethod("getNotifiedMessagesUpToSequence"),
                                 m_inner->getNotifiedMessagesUpToSequence(std::move(conversationId),
                                                                          std::move(currentUserId),
                                                                          sequence));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readAllNotified(std::optional<QString> conversationId)
{
    return m_registry.instrument(localMethod("readAllNotified"),
                                 m_inner->readAllNotified(std::move(conversationId)));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchAllNotified(std::optional<QString> conversationId)
{
    return m_inner->watchAllNotified(std::move(conversationId));
}

Stream<Result<QStringList>> InstrumentedLocalMessageDataSource::watchAllNotifiedIds()
{
    return m_inner->watchAllNotifiedIds();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readDiscussionMessages(QString messageId)
{
    return m_registry.instrument(localMethod("readDiscussionMessages"),
                                 m_inner->readDiscussionMessages(std::move(messageId)));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchDiscussionMessages(QString messageId)
{
    return m_inner->watchDiscussionMessages(std::move(messageId));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readReplies(QString messageId)
{
    return m_registry.instrument(localMethod("readReplies"),
                                 m_inner->readReplies(std::move(messageId)));
}

ThreadPositioning
InstrumentedLocalMessageDataSource::peekThreadPositioning(const QString& parentId) const
{
    return m_inner->peekThreadPositioning(parentId);
}

Stream<ThreadPositioning>
InstrumentedLocalMessageDataSource::watchThreadPositioning(QString parentId)
{
    return m_inner->watchThreadPositioning(std::move(parentId));
}

Stream<qint64> InstrumentedLocalMessageDataSource::watchThreadNotifiedCount(QString parentId)
{
    return m_inner->watchThreadNotifiedCount(std::move(parentId));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedLocalMessageDataSource::watchConversationMessageList(QString conversationId)
{
    return m_inner->watchConversationMessageList(std::move(conversationId));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedLocalMessageDataSource::watchRecentMessageList(QStringList conversationIds, int limit,
                                                           bool onlyNotified, DateTime since)
{
    return m_inner->watchRecentMessageList(std::move(conversationIds), limit, onlyNotified,
                                           std::move(since));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedLocalMessageDataSource::watchRecentMessagesByUser(QString userId,
                                                              std::optional<int> limit)
{
    return m_inner->watchRecentMessagesByUser(std::move(userId), std::move(limit));
}

Stream<Result<QList<MessageListEntry>>>
InstrumentedLocalMessageDataSource::watchInProgressMessageList(
    std::optional<QString> excludedCreatorId)
{
    return m_inner->watchInProgressMessageList(std::move(excludedCreatorId));
}

QCoro::Task<Result<QList<MessageListEntry>>>
InstrumentedLocalMessageDataSource::readInProgressMessageList(
    std::optional<QString> excludedCreatorId)
{
    return m_registry.instrument(localMethod("readInProgressMessageList"),
                                 m_inner->readInProgressMessageList(std::move(excludedCreatorId)));
}

Stream<Result<QList<MessagePtr>>> InstrumentedLocalMessageDataSource::watchAllVoiceMemos()
{
    return m_inner->watchAllVoiceMemos();
}

Stream<Result<qint64>> InstrumentedLocalMessageDataSource::watchAllVoiceMemosCount()
{
    return m_inner->watchAllVoiceMemosCount();
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                              DateTime since)
{
    return m_registry.instrument(
        localMethod("readVoiceMemosWithFilters"),
        m_inner->readVoiceMemosWithFilters(std::move(creatorId), std::move(since)));
}

Stream<Result<std::optional<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchVoiceMemoBySourceId(QString sourceMessageId)
{
    return m_inner->watchVoiceMemoBySourceId(std::move(sourceMessageId));
}

Stream<Result<bool>> InstrumentedLocalMessageDataSource::firstVoiceMemoRecorded()
{
    return m_inner->firstVoiceMemoRecorded();
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchByLabels(QStringList labelIds, bool onlyNotified)
{
    return m_inner->watchByLabels(std::move(labelIds), onlyNotified);
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchLabelMessages(QString conversationId, QString labelId)
{
    return m_inner->watchLabelMessages(std::move(conversationId), std::move(labelId));
}

Stream<Result<QStringList>>
InstrumentedLocalMessageDataSource::watchLabelMessageIds(QString conversationId, QString labelId)
{
    return m_inner->watchLabelMessageIds(std::move(conversationId), std::move(labelId));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchMessagesWithNotes(std::optional<QString> conversationId,
                                                           std::optional<QString> workspaceId)
{
    return m_inner->watchMessagesWithNotes(std::move(conversationId), std::move(workspaceId));
}

QCoro::Task<Result<QList<Message>>>
InstrumentedLocalMessageDataSource::searchMessages(SearchFilter filter, bool voiceMemosOnly)
{
    return m_registry.instrument(localMethod("searchMessages"),
                                 m_inner->searchMessages(std::move(filter), voiceMemosOnly));
}

Stream<Result<QList<Attachment>>>
InstrumentedLocalMessageDataSource::watchConversationAttachments(QString conversationId)
{
    return m_inner->watchConversationAttachments(std::move(conversationId));
}

Stream<Result<bool>> InstrumentedLocalMessageDataSource::hasOwnMessages(QString userId)
{
    return m_inner->hasOwnMessages(std::move(userId));
}

Stream<Result<QList<MessagePtr>>>
InstrumentedLocalMessageDataSource::watchMessagesForVoiceCloning(QString userId)
{
    return m_inner->watchMessagesForVoiceCloning(std::move(userId));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::upsert(Message message)
{
    return m_registry.instrument(localMethod("upsert"), m_inner->upsert(std::move(message)));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::bulkUpsert(QList<Message> messages)
{
    return m_registry.instrument(localMethod("bulkUpsert"),
                                 m_inner->bulkUpsert(std::move(messages)));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::forceUpsert(QList<Message> messages)
{
    return m_registry.instrument(localMethod("forceUpsert"),
                                 m_inner->forceUpsert(std::move(messages)));
}

QCoro::Task<Result<std::optional<Message>>>
InstrumentedLocalMessageDataSource::update(QString id, MessageFieldUpdate fields)
{
    return m_registry.instrument(localMethod("update"),
                                 m_inner->update(std::move(id), std::move(fields)));
}

QCoro::Task<Result<QStringList>>
InstrumentedLocalMessageDataSource::updateHeardStatus(QList<MessageHeardStatus> records)
{
    return m_registry.instrument(localMethod("updateHeardStatus"),
                                 m_inner->updateHeardStatus(std::move(records)));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::remove(QString id)
{
    return m_registry.instrument(localMethod("remove"), m_inner->remove(std::move(id)));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::bulkRemove(QStringList ids)
{
    return m_registry.instrument(localMethod("bulkRemove"), m_inner->bulkRemove(std::move(ids)));
}

QCoro::Task<VoidResult> InstrumentedLocalMessageDataSource::clean()
{
    return m_registry.instrument(localMethod("clean"), m_inner->clean());
}

QCoro::Task<Result<qint64>> InstrumentedLocalMessageDataSource::getStorageSizeInBytes()
{
    return m_registry.instrument(localMethod("getStorageSizeInBytes"),
                                 m_inner->getStorageSizeInBytes());
}

QCoro::Task<Result<qint64>> InstrumentedLocalMessageDataSource::length()
{
    return m_inner->length();
}

} // namespace ondrel

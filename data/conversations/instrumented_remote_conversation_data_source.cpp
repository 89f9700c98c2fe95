#include "data/conversations/instrumented_remote_conversation_data_source.h"

#include "instrumented/instrumentation_registry.h"

namespace ondrel {

InstrumentedRemoteConversationDataSource::InstrumentedRemoteConversationDataSource(
    std::shared_ptr<RemoteConversationDataSource> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<Result<Channel>>
InstrumentedRemoteConversationDataSource::fetchConversation(QString conversationId)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.fetchConversation"),
                                 m_inner->fetchConversation(conversationId));
}

QCoro::Task<Result<qint64>>
InstrumentedRemoteConversationDataSource::updateSeenSeq(QString conversationId, qint64 seenSeq,
                                                        bool force)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.updateSeenSeq"),
                                 m_inner->updateSeenSeq(conversationId, seenSeq, force));
}

QCoro::Task<Result<PublicConversation>>
InstrumentedRemoteConversationDataSource::fetchPublicConversation(QString conversationId)
{
    return m_registry.instrument(
        QStringLiteral("RemoteConversationDataSource.fetchPublicConversation"),
        m_inner->fetchPublicConversation(conversationId));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedRemoteConversationDataSource::getRecentAiChats(QString conversationId, DateTime date,
                                                           FilterDirection direction)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.getRecentAiChats"),
                                 m_inner->getRecentAiChats(conversationId, date, direction));
}

QCoro::Task<Result<Channel>> InstrumentedRemoteConversationDataSource::createAiChat(
    QString workspaceId, QList<DerivedConversationSource> sources, std::optional<QString> language,
    std::optional<QString> promptId)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.createAiChat"),
                                 m_inner->createAiChat(workspaceId, sources, language, promptId));
}

QCoro::Task<Result<QList<UserEngagementSummary>>>
InstrumentedRemoteConversationDataSource::getUserEngagementStatsByConversationId(
    QString conversationId, DateTime from, DateTime to)
{
    return m_registry.instrument(
        QStringLiteral("RemoteConversationDataSource.getUserEngagementStatsByConversationId"),
        m_inner->getUserEngagementStatsByConversationId(conversationId, from, to));
}

QCoro::Task<VoidResult>
InstrumentedRemoteConversationDataSource::updateConversationCollaboratorRole(QString conversationId,
                                                                             QString userId,
                                                                             QString role)
{
    return m_registry.instrument(
        QStringLiteral("RemoteConversationDataSource.updateConversationCollaboratorRole"),
        m_inner->updateConversationCollaboratorRole(conversationId, userId, role));
}

QCoro::Task<Result<Channel>>
InstrumentedRemoteConversationDataSource::changeDMToNamedConversation(QString conversationId,
                                                                      QString name)
{
    return m_registry.instrument(
        QStringLiteral("RemoteConversationDataSource.changeDMToNamedConversation"),
        m_inner->changeDMToNamedConversation(conversationId, name));
}

QCoro::Task<Result<Channel>> InstrumentedRemoteConversationDataSource::getWebContactChannel(
    QString workspaceId, QString conversationName, std::optional<QString> postWorkspaceId)
{
    return m_registry.instrument(
        QStringLiteral("RemoteConversationDataSource.getWebContactChannel"),
        m_inner->getWebContactChannel(workspaceId, conversationName, postWorkspaceId));
}

QCoro::Task<VoidResult>
InstrumentedRemoteConversationDataSource::deleteConversation(QString workspaceId,
                                                             QString conversationId)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.deleteConversation"),
                                 m_inner->deleteConversation(workspaceId, conversationId));
}

QCoro::Task<VoidResult>
InstrumentedRemoteConversationDataSource::leaveConversation(QString workspaceId,
                                                            QString conversationId)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.leaveConversation"),
                                 m_inner->leaveConversation(workspaceId, conversationId));
}

QCoro::Task<VoidResult>
InstrumentedRemoteConversationDataSource::deleteAttachment(QString conversationId,
                                                           QString attachmentId)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.deleteAttachment"),
                                 m_inner->deleteAttachment(conversationId, attachmentId));
}

QCoro::Task<Result<RecentConversationsPage>>
InstrumentedRemoteConversationDataSource::fetchRecentPage(std::optional<QString> cursor,
                                                          std::optional<DateTime> date,
                                                          FilterDirection direction, qint64 limit)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.fetchRecentPage"),
                                 m_inner->fetchRecentPage(cursor, date, direction, limit));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedRemoteConversationDataSource::fetchAll(DateTime date)
{
    return m_registry.instrument(QStringLiteral("RemoteConversationDataSource.fetchAll"),
                                 m_inner->fetchAll(date));
}

} // namespace ondrel

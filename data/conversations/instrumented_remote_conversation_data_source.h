#pragma once

#include "data/conversations/remote_conversation_data_source.h"

namespace ondrel {

class InstrumentationRegistry;

// The remote conversation source that repositories receive: every call goes unchanged to the
// wrapped source through the instrumentation registry, and its result comes back as it is.
class InstrumentedRemoteConversationDataSource final : public RemoteConversationDataSource
{
public:
    InstrumentedRemoteConversationDataSource(std::shared_ptr<RemoteConversationDataSource> inner,
                                             InstrumentationRegistry& registry);

    QCoro::Task<Result<Channel>> fetchConversation(QString conversationId) override;
    QCoro::Task<Result<qint64>> updateSeenSeq(QString conversationId, qint64 seenSeq,
                                              bool force) override;
    QCoro::Task<Result<PublicConversation>>
    fetchPublicConversation(QString conversationId) override;
    QCoro::Task<Result<QList<Channel>>> getRecentAiChats(QString conversationId, DateTime date,
                                                         FilterDirection direction) override;
    QCoro::Task<Result<Channel>> createAiChat(QString workspaceId,
                                              QList<DerivedConversationSource> sources,
                                              std::optional<QString> language,
                                              std::optional<QString> promptId) override;
    QCoro::Task<Result<QList<UserEngagementSummary>>>
    getUserEngagementStatsByConversationId(QString conversationId, DateTime from,
                                           DateTime to) override;
    QCoro::Task<VoidResult> updateConversationCollaboratorRole(QString conversationId,
                                                               QString userId,
                                                               QString role) override;
    QCoro::Task<Result<Channel>> changeDMToNamedConversation(QString conversationId,
                                                             QString name) override;
    QCoro::Task<Result<Channel>>
    getWebContactChannel(QString workspaceId, QString conversationName,
                         std::optional<QString> postWorkspaceId) override;
    QCoro::Task<VoidResult> deleteConversation(QString workspaceId,
                                               QString conversationId) override;
    QCoro::Task<VoidResult> leaveConversation(QString workspaceId, QString conversationId) override;
    QCoro::Task<VoidResult> deleteAttachment(QString conversationId, QString attachmentId) override;
    QCoro::Task<Result<RecentConversationsPage>> fetchRecentPage(std::optional<QString> cursor,
                                                                 std::optional<DateTime> date,
                                                                 FilterDirection direction,
                                                                 qint64 limit) override;
    QCoro::Task<Result<QList<Channel>>> fetchAll(DateTime date) override;

private:
    std::shared_ptr<RemoteConversationDataSource> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel

#pragma once

#include "domain/conversations/channel.h"
#include "domain/conversations/conversation_enums.h"
#include "domain/conversations/public_conversation.h"
#include "domain/conversations/user_engagement.h"
#include "domain/core/result.h"

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelApi;
class OndrelLogger;

// One page of the recent-conversations listing, in the order the service sent it.
struct RecentConversationsPage
{
    QList<Channel> channels = {};
    bool hasMore = false;
    // Absent when the service sends none.
    std::optional<QString> nextCursor = {};

    bool operator==(const RecentConversationsPage&) const = default;
};

// The conversation repository's calls to the service that answer conversations: every answer
// mapped to domain records, every failure an `OndrelError`; nothing is cached or stored here.
class RemoteConversationDataSource
{
public:
    virtual ~RemoteConversationDataSource() = default;

    virtual QCoro::Task<Result<Channel>> fetchConversation(QString conversationId) = 0;
    // The notify count the service answers for the conversation (0 when it gives none).
    virtual QCoro::Task<Result<qint64>> updateSeenSeq(QString conversationId, qint64 seenSeq,
                                                      bool force) = 0;
    virtual QCoro::Task<Result<PublicConversation>>
    fetchPublicConversation(QString conversationId) = 0;
    virtual QCoro::Task<Result<QList<Channel>>>
    getRecentAiChats(QString conversationId, DateTime date,
                     FilterDirection direction = FilterDirection::older) = 0;
    virtual QCoro::Task<Result<Channel>> createAiChat(QString workspaceId,
                                                      QList<DerivedConversationSource> sources,
                                                      std::optional<QString> language,
                                                      std::optional<QString> promptId) = 0;
    virtual QCoro::Task<Result<QList<UserEngagementSummary>>>
    getUserEngagementStatsByConversationId(QString conversationId, DateTime from, DateTime to) = 0;
    virtual QCoro::Task<VoidResult>
    updateConversationCollaboratorRole(QString conversationId, QString userId, QString role) = 0;
    virtual QCoro::Task<Result<Channel>> changeDMToNamedConversation(QString conversationId,
                                                                     QString name) = 0;
    virtual QCoro::Task<Result<Channel>>
    getWebContactChannel(QString workspaceId, QString conversationName,
                         std::optional<QString> postWorkspaceId) = 0;
    virtual QCoro::Task<VoidResult> deleteConversation(QString workspaceId,
                                                       QString conversationId) = 0;
    virtual QCoro::Task<VoidResult> leaveConversation(QString workspaceId,
                                                      QString conversationId) = 0;
    virtual QCoro::Task<VoidResult> deleteAttachment(QString conversationId,
                                                     QString attachmentId) = 0;
    // One page: the first without a cursor (and the date of the last refresh, or none), every
    // later one with the previous page's cursor and no date.
    virtual QCoro::Task<Result<RecentConversationsPage>>
    fetchRecentPage(std::optional<QString> cursor, std::optional<DateTime> date,
                    FilterDirection direction, qint64 limit) = 0;
    // One request of 200 conversations from `date`, deleted ones included; it does not page.
    virtual QCoro::Task<Result<QList<Channel>>> fetchAll(DateTime date) = 0;
};

// Over the `OndrelApi` facade: nine calls through the first REST client, five through the second.
// A failed answer becomes the error of its status (403 and 404 with their own texts); any other
// failure is logged under the call's log text and becomes "Api error.", except that the two
// listings report a lost connection as no internet.
class SwaggerRemoteConversationDataSource final : public RemoteConversationDataSource
{
public:
    explicit SwaggerRemoteConversationDataSource(OndrelApi& api);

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
    OndrelApi& m_api;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel

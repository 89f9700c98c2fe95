#pragma once

#include "data/conversations/local_conversation_data_source_impl.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/conversations/light_conversation_data.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/conversations/new_conversation_params.h"
#include "domain/conversations/not_notified_users_conversation.h"
#include "domain/conversations/public_conversation.h"
#include "domain/conversations/user_engagement.h"
#include "domain/core/ondrel_repository.h"
#include "domain/users/role_assignment.h"

#include <memory>

namespace ondrel {

class ChannelRepositoryImpl;
class InstrumentationRegistry;

// The conversation repository as the rest of the application receives it: every operation of
// `ChannelRepositoryImpl` goes unchanged to the one repository, the asynchronous ones through the
// instrumentation registry. It serves the sync's and the message layer's interfaces and is the
// repository the sign-out walk clears.
class InstrumentedChannelRepositoryImpl final : public ConversationRepository,
                                                public MessageConversationServices,
                                                public OndrelRepository
{
public:
    using Fields = MessageConversationServices::Fields;

    InstrumentedChannelRepositoryImpl(std::shared_ptr<ChannelRepositoryImpl> inner,
                                      InstrumentationRegistry& registry);

    // --- The store's answers.
    QCoro::Task<Result<std::optional<Channel>>> readOne(QString conversationId);
    QCoro::Task<Result<QList<Channel>>> readAllConversations();
    QCoro::Task<Result<QList<Channel>>> readConversationsByWorkspaceIds(QStringList workspaceIds);
    std::optional<Channel> peekConversation(const QString& conversationId);
    int getPeekCacheSize() const;
    void clearPeekCache();
    QCoro::Task<void> warmConversations();
    Stream<Result<QList<Channel>>> watchAllConversations();
    Stream<Result<ConversationListEntries>>
    watchConversationList(std::optional<ConversationKind> kind = std::nullopt);
    Stream<Result<ConversationListEntries>>
    watchConversationListByVisibility(std::optional<QList<CollaboratorRole>> myRoles,
                                      QList<ConversationVisibility> visibilities,
                                      QStringList workspaceIds);
    Stream<Result<QList<Channel>>> watchAllMemberConversations(QString userId);
    Stream<Result<QList<Channel>>> watchMutualChannels(QString userId);
    Stream<Result<qint64>> watchNotifiedCountByKind(ConversationKind kind);
    Stream<int> watchAllConversationsCount() override;
    QCoro::Task<Result<qint64>> countAllConversations();
    QCoro::Task<Result<qint64>> getNumberOfChannels(QString workspaceId);
    QCoro::Task<Result<qint64>> getNotifiedForConversation(QString conversationId);
    QCoro::Task<Result<QList<LightConversationData>>> getUnheardForWorkspace(QString workspaceId);
    QCoro::Task<Result<qint64>> getLocalDatabaseSize();
    QCoro::Task<VoidResult> remove(QString conversationId) override;
    QCoro::Task<VoidResult> removeConversationsByWorkspaceIds(QStringList workspaceIds) override;
    QCoro::Task<Result<std::optional<Channel>>> update(QString conversationId,
                                                       Fields fields) override;
    QCoro::Task<void> setSortOrder(QString conversationId, DateTime time) override;
    void setMyMemberId(QString userId) override;

    // --- Read-through.
    QCoro::Task<Result<Channel>> getConversation(QString conversationId, bool fromServer) override;
    QCoro::Task<std::optional<Channel>> getChannel(QString conversationId, bool fromServer);
    QCoro::Task<std::optional<Channel>> getChannel(QString conversationId) override;
    QCoro::Task<Result<QList<Channel>>> readChannelsByIds(QStringList conversationIds,
                                                          bool fetchMissing = true);
    Stream<Result<std::optional<Channel>>> watchOne(QString conversationId);
    QCoro::Task<bool> verifyChannelValidity(QString conversationId);
    QCoro::Task<VoidResult> saveConversation(Channel channel);

    // --- Access errors and conversations reached from outside a workspace.
    QCoro::Task<void> handleForbiddenError(std::optional<QString> conversationId, QString method,
                                           QString className) override;
    QCoro::Task<void> handleNotFoundError(QString conversationId) override;
    QCoro::Task<std::optional<QString>> getWebContactChannel(QString workspaceId,
                                                             QString conversationName,
                                                             QString targetWorkspaceId) override;

    // --- List refresh and bulk store.
    QCoro::Task<VoidResult> refreshConversations(CallContext context = {}) override;
    QCoro::Task<std::optional<DateTime>> getLastConversationRefresh() override;
    QCoro::Task<Result<QList<ConversationListEntry>>>
    getConversationList(std::optional<ConversationKind> kind = std::nullopt);
    QCoro::Task<VoidResult> fetchRecents(DateTime date);
    QCoro::Task<VoidResult> bulkStoreToDB(QList<Channel> channels);
    QCoro::Task<Result<QList<ConversationListEntry>>>
    getWorkspaceConversationsList(QString workspaceId);
    Stream<Result<QList<Channel>>> watchWorkspaceConversations(QString workspaceId);
    QCoro::Task<void> markSyncCompleted() override;

    // --- Updates input and the seen sequence.
    QCoro::Task<VoidResult> handleChannelUpdates(QList<ChannelUpdate> channelUpdates) override;
    QCoro::Task<VoidResult> handleUpdates(QList<Update> updates, QString userId) override;
    QCoro::Task<VoidResult> handleUpdate(Update update, QString userId);
    QCoro::Task<Result<QStringList>> applyChannelMemberships(QList<ChannelMembership> memberships,
                                                             QString userId) override;
    QCoro::Task<VoidResult> updateSeenSeq(QString conversationId, qint64 seenSeq, bool force);

    // --- Creating, membership and settings; available, public and share-link conversations.
    QCoro::Task<Result<std::optional<Channel>>> createChannel(NewConversationParams params);
    QCoro::Task<bool> joinConversation(QString conversationId);
    QCoro::Task<Result<bool>> requestJoinConversation(QString conversationId);
    QCoro::Task<bool> accessAsyncConversation(QString conversationId);
    QCoro::Task<VoidResult> leaveChannel(QString workspaceId, QString conversationId);
    QCoro::Task<VoidResult> deleteChannel(QString workspaceId, QString conversationId);
    QCoro::Task<bool> deleteChannelUser(QString conversationId, QString userId);
    QCoro::Task<VoidResult> updateConversationCollaboratorRole(QString conversationId,
                                                               QString userId, QString role);
    QCoro::Task<void> updateDetaultRole(QString conversationId, Role role);
    QCoro::Task<bool> setChannelInfo(QString workspaceId, QString conversationId,
                                     std::optional<QString> name,
                                     std::optional<QString> description,
                                     ConversationVisibility visibility);
    QCoro::Task<void> setConversationFavorite(QString conversationId, bool favorite);
    QCoro::Task<bool> moveConversation(QString conversationId, QString workspaceId);
    QCoro::Task<Result<std::optional<Channel>>>
    updateChannelImage(QByteArray image, QString conversationId, std::optional<QString> fileName);
    QCoro::Task<bool> updateMessageNotes(QString messageId, QString notes);
    QCoro::Task<bool> deleteAttachment(QString conversationId, QString attachmentId);
    QCoro::Task<VoidResult> changeDMToNamedConversation(QString conversationId, QString name);
    QCoro::Task<std::optional<Channel>> addContacts(QString workspaceId, QString conversationId,
                                                    QList<ConversationInvite> invites);
    QCoro::Task<std::optional<NotNotifiedUsersConversation>>
    getNotNotifiedUsersForConversation(QString conversationId);
    QCoro::Task<Result<QList<Channel>>> getAvailableConversations(QString workspaceId);
    QCoro::Task<Result<QMap<QString, QList<AvailableConversation>>>> getAllAvailableConversations();
    QCoro::Task<std::optional<PublicConversation>>
    getPublicConversationInfo(QString conversationId);
    QCoro::Task<Result<Channel>> getOrCreateShareLinkConversation(QString shareLinkId);

    // --- Local search.
    QCoro::Task<Result<QList<Channel>>> searchConversationsInMemory(SearchFilter filter);
    QCoro::Task<Result<QList<Channel>>> searchConversations(SearchFilter filter);
    QCoro::Task<Result<QList<Channel>>> searchDMsInMemory(SearchFilter filter);
    Stream<Result<QList<Channel>>> watchDMsInMemory(SearchFilter filter);

    // --- Async meetings, AI chats and engagement.
    QCoro::Task<Result<Channel>> startAsyncMeeting(QString topic, DateTime endDate,
                                                   QString messageId,
                                                   QList<ConversationInvite> invites,
                                                   ConversationVisibility visibility,
                                                   QString workspaceId);
    QCoro::Task<Result<Channel>> updateAsyncMeeting(QString conversationId,
                                                    std::optional<DateTime> endDate,
                                                    QString meetingId,
                                                    std::optional<QList<RoleAssignment>> users,
                                                    ConversationVisibility visibility);
    QCoro::Task<Result<MeetingSummary>> getAiSummary(QString conversationId,
                                                     std::optional<QString> meetingId);
    QCoro::Task<Result<Channel>> createAiChat(QString workspaceId,
                                              QList<DerivedConversationSource> sources,
                                              std::optional<QString> language,
                                              std::optional<QString> promptId);
    QCoro::Task<Result<QList<Channel>>>
    getRecentAiChats(QString conversationId, DateTime date,
                     FilterDirection direction = FilterDirection::older);
    Stream<QList<Channel>> watchAllAiChatsByConversation(QString conversationId);
    QCoro::Task<Result<QList<UserEngagementSummary>>>
    getUserEngagementStatsByConversationId(QString conversationId, DateTime start, DateTime end);

    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<ChannelRepositoryImpl> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel

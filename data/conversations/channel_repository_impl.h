#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/conversations/remote_conversation_data_source.h"
#include "domain/conversations/channel_update.h"
#include "domain/conversations/conversation_repository.h"
#include "domain/conversations/light_conversation_data.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/conversations/new_conversation_params.h"
#include "domain/conversations/not_notified_users_conversation.h"
#include "domain/conversations/user_engagement.h"
#include "domain/core/ondrel_repository.h"
#include "domain/core/update.h"
#include "domain/users/channel_membership.h"
#include "domain/users/role_assignment.h"
#include "platform/async/completer.h"

#include <QHash>
#include <functional>
#include <memory>

namespace ondrel {

class Analytics;
class ApiRequestQueue;
class Clock;
namespace api_client {
class PersonalizedChannel;
}
class ContactRepository;
class GlobalEventPipe;
class LocalRepository;
class OndrelApi;
class OndrelLogger;
class RequestTimeInfoRepository;

// The one conversation repository: the local conversation store answers first, the service is
// asked only when the store has nothing or the caller wants the service's copy, and whatever the
// service sends is stored before it is answered. Watches follow the store, never the network.
// Conversations the service refuses (403) or no longer knows (404) are removed locally and
// announced on the event pipe. It is also what the message layer sees of conversations
// (`MessageConversationServices`).
//
// Logout (`clear`) resets the refresh record, empties the store and forgets the fetches and seen
// writes still pending; work of the previous account that is still running writes nothing after
// it (an account generation is checked before each late write).
class ChannelRepositoryImpl final : public ConversationRepository,
                                    public MessageConversationServices,
                                    public OndrelRepository,
                                    public std::enable_shared_from_this<ChannelRepositoryImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<LocalConversationDataSourceImpl> local;
        std::shared_ptr<RemoteConversationDataSource> remote;
        std::shared_ptr<RequestTimeInfoRepository> cursors;
        // The stored profile names the signed-in user.
        std::shared_ptr<LocalRepository> localRepository;
        OndrelApi& api;
        // Null: refusals are logged but not reported.
        std::shared_ptr<Analytics> analytics;
        GlobalEventPipe& events;
        // Null: a seen position the service could not take while offline is only logged.
        std::shared_ptr<ApiRequestQueue> offlineQueue;
        // The ids of queued offline calls.
        std::function<QString()> newRequestId;
        Clock& clock;
        // Null: the contacts of a conversation's members are not fetched on the way.
        std::shared_ptr<ContactRepository> contacts = nullptr;
    };

    // The fields of a partial update of a stored conversation.
    using Fields = MessageConversationServices::Fields;

    // The cursor of the last complete conversation refresh.
    static constexpr const char* kRefreshCursorId = "loadChannels-v3";
    static constexpr int kFirstPageSize = 20;
    static constexpr int kLaterPageSize = 200;

    static std::shared_ptr<ChannelRepositoryImpl> create(Deps deps);

    // --- The store's answers.
    QCoro::Task<Result<std::optional<Channel>>> readOne(QString conversationId);
    QCoro::Task<Result<QList<Channel>>> readAllConversations();
    QCoro::Task<Result<QList<Channel>>> readConversationsByWorkspaceIds(QStringList workspaceIds);
    std::optional<Channel> peekConversation(const QString& conversationId);
    int getPeekCacheSize() const;
    void clearPeekCache();
    // Once per store: the favourites and the 20 standard conversations sorted first.
    QCoro::Task<void> warmConversations();
    Stream<Result<QList<Channel>>> watchAllConversations();
    Stream<Result<ConversationListEntries>>
    watchConversationList(std::optional<ConversationKind> kind = std::nullopt);
    Stream<Result<ConversationListEntries>>
    watchConversationListByVisibility(std::optional<QList<CollaboratorRole>> myRoles,
                                      QList<ConversationVisibility> visibilities,
                                      QStringList workspaceIds);
    Stream<Result<QList<Channel>>> watchAllMemberConversations(QString userId);
    // Those I share with the user; without a signed-in profile the stream ends at once.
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
    // The seen sequence is not written here (see `updateSeenSeq`).
    QCoro::Task<Result<std::optional<Channel>>> update(QString conversationId,
                                                       Fields fields) override;
    // Local only: the send queue and the message repository move a conversation up the list
    // when they send or store one of its messages.
    QCoro::Task<void> setSortOrder(QString conversationId, DateTime time) override;
    void setMyMemberId(QString userId) override;

    // --- Read-through.
    QCoro::Task<Result<Channel>> getConversation(QString conversationId, bool fromServer) override;
    // None for anything but a stored or fetched conversation; never an error.
    QCoro::Task<std::optional<Channel>> getChannel(QString conversationId, bool fromServer);
    QCoro::Task<std::optional<Channel>> getChannel(QString conversationId) override;
    QCoro::Task<Result<QList<Channel>>> readChannelsByIds(QStringList conversationIds,
                                                          bool fetchMissing = true);
    // The stored conversation; a missing one is fetched once (not while a fetch of it runs, and
    // not without a signed-in profile).
    Stream<Result<std::optional<Channel>>> watchOne(QString conversationId);
    // False only when the service does not know the conversation, or refused it (then it is
    // removed); true on other failures.
    QCoro::Task<bool> verifyChannelValidity(QString conversationId);
    QCoro::Task<VoidResult> saveConversation(Channel channel);

    // --- Access errors.
    QCoro::Task<void> handleForbiddenError(std::optional<QString> conversationId, QString method,
                                           QString className) override;
    QCoro::Task<void> handleNotFoundError(QString conversationId) override;

    // --- Conversations reached from outside a workspace.
    // The web-contact conversation the service finds or makes for the workspace, stored on the
    // way; its id, or none when the service gives none (never an error).
    QCoro::Task<std::optional<QString>> getWebContactChannel(QString workspaceId,
                                                             QString conversationName,
                                                             QString targetWorkspaceId) override;

    // --- List refresh and bulk store.
    // Pages the service's listing into the store: the whole listing without a last refresh,
    // what changed since its start otherwise.
    QCoro::Task<VoidResult> refreshConversations(CallContext context = {}) override;
    QCoro::Task<std::optional<DateTime>> getLastConversationRefresh() override;
    QCoro::Task<Result<QList<ConversationListEntry>>>
    getConversationList(std::optional<ConversationKind> kind = std::nullopt);
    QCoro::Task<VoidResult> fetchRecents(DateTime date);
    QCoro::Task<VoidResult> bulkStoreToDB(QList<Channel> channels);
    QCoro::Task<Result<QList<ConversationListEntry>>>
    getWorkspaceConversationsList(QString workspaceId);
    // What is stored first, then what a fetch started at the listen writes.
    Stream<Result<QList<Channel>>> watchWorkspaceConversations(QString workspaceId);
    // Never fails: anything but a good answer is an empty list.
    QCoro::Task<QList<Channel>> getChannelsFromWorkspaceGuid(QString workspaceId);
    QCoro::Task<void> markSyncCompleted() override;

    // --- Updates input and the seen sequence.
    QCoro::Task<VoidResult> handleChannelUpdates(QList<ChannelUpdate> channelUpdates) override;
    QCoro::Task<VoidResult> handleUpdates(QList<Update> updates, QString userId) override;
    QCoro::Task<VoidResult> handleUpdate(Update update, QString userId);
    QCoro::Task<Result<QStringList>> applyChannelMemberships(QList<ChannelMembership> memberships,
                                                             QString userId) override;
    // Answers once the local write is done; the service's write runs behind the earlier ones of
    // the same conversation. One the service could not take for want of a connection is queued
    // and sent when the connection returns.
    QCoro::Task<VoidResult> updateSeenSeq(QString conversationId, qint64 seenSeq, bool force);
    // Resolves once every service write of the conversation queued so far has ended.
    QCoro::Task<void> seenSeqWritesSettled(QString conversationId);

    // --- Creating, membership and settings (channel_repository_service_operations.cpp).
    // The service changes first; the store follows its answer (nothing optimistic). Operations
    // answering true/false or none swallow failures; those answering a `Result` hand them on.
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

    // --- Available, public and share-link conversations (channel_repository_availability.cpp).
    // A workspace's joinable conversations: answered from a 60 s cache, one fetch at a time per
    // workspace; failures are not kept. Logout forgets the cache and the fetches in flight.
    QCoro::Task<Result<QList<Channel>>> getAvailableConversations(QString workspaceId);
    QCoro::Task<Result<QMap<QString, QList<AvailableConversation>>>> getAllAvailableConversations();
    // Kept in the store's memory until logout; none on any failure.
    QCoro::Task<std::optional<PublicConversation>>
    getPublicConversationInfo(QString conversationId);
    QCoro::Task<Result<Channel>> getOrCreateShareLinkConversation(QString shareLinkId);
    static constexpr std::chrono::seconds kAvailabilityFreshFor{60};

    // --- Local search (channel_repository_search.cpp); it never waits for the service.
    // The store's search in which a direct message's own name never matches, newest first.
    QCoro::Task<Result<QList<Channel>>> searchConversationsInMemory(SearchFilter filter);
    // With a term (and no conversation ids): named conversations by name and direct messages by
    // their members' names; otherwise the store's search. One-to-one direct messages first, then
    // the other conversations, then group direct messages, newest first within each.
    QCoro::Task<Result<QList<Channel>>> searchConversations(SearchFilter filter);
    // The direct messages in which every word of the term matches some member's stored name
    // (ignoring case and accents); one-to-one ones first, newest first. None without a term.
    QCoro::Task<Result<QList<Channel>>> searchDMsInMemory(SearchFilter filter);
    // The same search again whenever the members' stored names change. The members and their
    // direct messages are those of when the watch is listened to: a direct message made later
    // shows up only in a new watch.
    Stream<Result<QList<Channel>>> watchDMsInMemory(SearchFilter filter);

    // --- Async meetings, AI chats and engagement (channel_repository_meetings.cpp).
    // The meeting calls never fail by throwing: every outcome is an error or the conversation.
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
    // A summary kept in the stored meeting answers without a request.
    QCoro::Task<Result<MeetingSummary>> getAiSummary(QString conversationId,
                                                     std::optional<QString> meetingId);
    QCoro::Task<Result<Channel>> createAiChat(QString workspaceId,
                                              QList<DerivedConversationSource> sources,
                                              std::optional<QString> language,
                                              std::optional<QString> promptId);
    // The service answers 50 chats, deleted ones left out, whatever the caller would ask for.
    QCoro::Task<Result<QList<Channel>>>
    getRecentAiChats(QString conversationId, DateTime date,
                     FilterDirection direction = FilterDirection::older);
    // The stored AI chats made from the conversation, newest first.
    Stream<QList<Channel>> watchAllAiChatsByConversation(QString conversationId);
    QCoro::Task<Result<QList<UserEngagementSummary>>>
    getUserEngagementStatsByConversationId(QString conversationId, DateTime start, DateTime end);

    QCoro::Task<void> clear() override;

private:
    explicit ChannelRepositoryImpl(Deps deps);

    std::optional<QString> myUserId() const;
    QCoro::Task<Result<Channel>> saveNewConversation(Channel channel);
    QCoro::Task<VoidResult> storeFromRemoteResponse(Channel channel);
    QCoro::Task<VoidResult> removeNotFoundConversation(QString conversationId, bool notifyUser);
    QCoro::Task<VoidResult> bulkStoreFromRemoteResponse(QList<Channel> channels);
    QCoro::Task<VoidResult> storeList(QList<Channel> channels);
    QCoro::Task<VoidResult> writeRefreshRecord(std::optional<qint64> time);
    void startWatchFetch(const QString& conversationId);
    static QCoro::Task<void> fetchWorkspaceForWatch(std::shared_ptr<ChannelRepositoryImpl> self,
                                                    QString workspaceId);
    void announceRemoval(const QString& conversationId, bool notifyUser);
    void track403Error(const std::optional<QString>& conversationId, const QString& method,
                       const QString& className);
    static QCoro::Task<void> fetchForWatch(std::shared_ptr<ChannelRepositoryImpl> self,
                                           QString conversationId, quint64 generation);
    static QCoro::Task<void>
    writeSeenSeqRemotely(std::shared_ptr<ChannelRepositoryImpl> self, QString conversationId,
                         qint64 seenSeq, bool force, std::shared_ptr<Completer<void>> previous,
                         std::shared_ptr<Completer<void>> mine, quint64 generation);
    QCoro::Task<void> sendSeenSeq(QString conversationId, qint64 seenSeq, bool force,
                                  quint64 generation);
    void queueSeenSeqOffline(const QString& conversationId, qint64 seenSeq, bool force);

    // --- Service operations' helpers.
    struct CachedAvailableConversations
    {
        SysTime fetchedAt = {};
        QList<Channel> channels = {};
    };
    using AvailableFetch = std::shared_ptr<Completer<Result<QList<Channel>>>>;
    QCoro::Task<Result<std::optional<QString>>>
    uploadChannelImage(QString conversationId, QByteArray image, std::optional<QString> name);
    QCoro::Task<void> removeMemberLocally(QString conversationId, QString userId);
    QCoro::Task<void> fetchCollaboratorContacts(QList<Collaborator> collaborators);
    QCoro::Task<void> removeLocally(QString conversationId);
    QCoro::Task<Result<QList<Channel>>> fetchAvailableConversations(QString workspaceId);
    static QCoro::Task<void> runAvailableFetch(std::shared_ptr<ChannelRepositoryImpl> self,
                                               QString workspaceId, AvailableFetch fetch,
                                               quint64 generation);
    void forgetAvailability();
    QCoro::Task<Result<Channel>>
    storeMeetingAnswer(api_client::ApiResult<api_client::PersonalizedChannel> answer);
    QHash<QString, CachedAvailableConversations> m_availableCache;
    QHash<QString, AvailableFetch> m_availableInFlight;

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    // True while `watchOne` fetches that conversation.
    QHash<QString, bool> m_watchFetchInFlight;
    // The last queued service write of the seen sequence per conversation, while pending.
    QHash<QString, std::shared_ptr<Completer<void>>> m_seenSeqWrites;
    // Moves on at every logout: late work of the previous account writes nothing.
    quint64 m_generation = 0;
};

} // namespace ondrel

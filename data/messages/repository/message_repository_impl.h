#pragma once

#include "data/core/request_time_info_repository.h"
#include "data/messages/remote/local_message_interaction_data_source_impl.h"
#include "data/messages/remote/message_fetch_debouncer.h"
#include "data/messages/remote/remote_message_data_source.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "domain/attachments/attachment_data.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/ondrel_repository.h"
#include "domain/library/playlist.h"
#include "domain/messages/audio_cache_repository.h"
#include "domain/messages/heard_queue_repository.h"
#include "domain/messages/message_repository.h"
#include "domain/messages/pending_message.h"
#include "domain/users/my_profile.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace ondrel {

class Analytics;
class CheckFeatureFlag;
class LocalRepository;

// How a heard position came about (`MessageRepositoryImpl::updateMessageHeard`).
struct HeardOptions
{
    bool completed = false;
    // The position the player reports as heard; one behind the stored position is not taken
    // unless the message was completed.
    qint64 freezedPosition = 0;
    // Read aloud: stored locally only, nothing is queued for the service.
    bool fromTTS = false;
};

// The one implementation of the message repository. Every message that comes from the service
// passes the storing rules before the local store writes it (the user's own state kept when the
// answer carries none, a last-heard time that never goes back, the user's own messages counted
// as heard, the audio delivery kept while no audio arrived) and, when worth it, its audio is
// prefetched. Reads and watches answer from the local store and ask the service, through the
// fetch debouncer, for what is missing. It serves the updates sync (removals), the dispatcher
// (recents and notified syncs) and start-up (a message by id), and is cleared at sign-out.
//
// Event loop only; made with `create`, lives as long as the application.
class MessageRepositoryImpl final : public MessageRepository,
                                    public OndrelRepository,
                                    public std::enable_shared_from_this<MessageRepositoryImpl>
{
public:
    // The position of the recents feed.
    static constexpr const char* kRecentsPositionId = "all-messages";
    static constexpr int kRecentsPageSize = 200;
    static constexpr int kBackFillPages = 5;
    static constexpr int kCatchUpRequests = 200;
    static constexpr int kNotifiedIdsLimit = 2000;

    struct Deps
    {
        // The store's instrumented wrapper in the application.
        std::shared_ptr<LocalMessageDataSource> local;
        std::shared_ptr<LocalMessageInteractionDataSource> localInteractions;
        std::shared_ptr<RemoteMessageDataSource> remote;
        // Null: no audio is prefetched.
        std::shared_ptr<AudioCacheRepository> audioCache;
        // The signed-in user's profile.
        std::shared_ptr<LocalRepository> localRepository;
        std::shared_ptr<MessageConversationServices> conversations;
        std::shared_ptr<RequestTimeInfoRepository> requestTimeInfo;
        // Null: heard positions are kept locally only.
        std::shared_ptr<HeardQueueRepository> heardQueue = {};
        // Null: bad requests are only logged.
        std::shared_ptr<Analytics> analytics;
        // `NetworkRequestDispatcher::triggerManaged`; empty: failed fetches are not retried.
        MessageFetchDebouncer::TriggerManaged triggerManaged;
        // Null: the named logger "MessageRepository".
        std::shared_ptr<OndrelLogger> logger;
        Clock& clock;
    };

    static std::shared_ptr<MessageRepositoryImpl> create(Deps deps);

    // ---- the ports of the sync, the dispatcher and start-up
    QCoro::Task<VoidResult> handleUpdate(Update update, QString userId) override;
    QCoro::Task<VoidResult> removeMessagesByConversation(QString conversationId) override;
    QCoro::Task<VoidResult> removeMessagesByWorkspaceIds(QStringList workspaceIds) override;
    // One run at a time: a request during a run gets that run's outcome and makes one more run
    // start after it.
    QCoro::Task<NetworkOutcome> refreshRecentMessages(CallContext context) override;
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                     CallContext context) override;
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) override;
    // Resets the recents position and empties the local store (both tried; the first failure
    // is logged), then forgets the warm state.
    QCoro::Task<void> clear() override;
    // `clear` with its failure.
    QCoro::Task<VoidResult> clearAll();

    // ---- reads that fetch what is missing
    QCoro::Task<std::optional<Message>> readOne(QString messageId);
    QCoro::Task<std::optional<Message>> getById(QString messageId);
    // Always asks the service, through the debouncer.
    QCoro::Task<Result<Message>> loadMessage(QString messageId);
    // Asks the service directly and stores the answer even when its time equals the stored one.
    QCoro::Task<Result<Message>> refreshMessage(QString messageId);
    QCoro::Task<std::optional<Message>> getMessageByClientId(QString clientId);
    QCoro::Task<std::optional<Message>> getBySequence(QString conversationId, qint64 sequence);
    QCoro::Task<bool> isMessageStored(QString messageId);
    QCoro::Task<Result<QList<Message>>>
    readChannelMessagesWithFilters(QString conversationId, std::optional<bool> notify,
                                   std::optional<DateTime> date = std::nullopt);
    // With a notified-only flag and a conversation/workspace: the ids the service lists.
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                     std::optional<QString> conversationId,
                                                     std::optional<QString> workspaceId);

    // ---- watches
    // Asks the service for the message each time the store says it has none.
    Stream<Result<std::optional<Message>>> watchById(QString messageId);
    Stream<Result<std::optional<Message>>> watchBySequence(QString conversationId, qint64 sequence);
    Stream<Result<std::optional<MessageStatus>>> watchStatus(QString messageId);
    Stream<Result<std::optional<MessageAudio>>> watchAudio(QString messageId);
    // The message with the lowest sequence, again when another takes its place.
    Stream<std::optional<Message>> watchFirstConversationMessage(QString conversationId);
    // The root (loaded at once, from the service when missing) and its replies, by id, root
    // first; empty while the root is unknown. Again after each change of the stored root.
    using Discussion = QList<std::pair<QString, Message>>;
    Stream<Discussion> streamDiscussion(QString rootMessageId);
    Stream<Result<QList<Attachment>>>
    watchConversationAttachments(QString conversationId,
                                 std::optional<ConversationAttachmentCategory> category = {});

    // ---- warming
    // Starts a fetch (through the debouncer, cooldown respected) for each sequence from `first` to
    // `last` the store lacks; completes once they are started.
    QCoro::Task<VoidResult> loadMissingBySequences(QString conversationId, qint64 first,
                                                   qint64 last);
    // Loads the messages around the anchor into memory and fetches the missing ones from two
    // before it to ten after (at most the highest sequence); once per conversation until the
    // peek cache is cleared. Calls while one runs share it; a failure is logged and leaves the
    // conversation to be warmed again.
    QCoro::Task<void> warmConversationMessages(QString conversationId, qint64 anchorSequence,
                                               qint64 highestSequence);

    // ---- storing
    // The optimistic copy of a take whose pending row was just made; none without a profile.
    QCoro::Task<std::optional<Message>> createPendingMessage(PendingMessage pending);
    QCoro::Task<VoidResult> store(Message message);
    QCoro::Task<VoidResult> updateOne(Message message) { return store(std::move(message)); }
    QCoro::Task<VoidResult> saveMessage(Message message) { return store(std::move(message)); }
    // The list as prepared for storage.
    QCoro::Task<Result<QList<Message>>> storeList(QList<Message> messages);
    void clearPeekCache();

    // ---- forwarded to the local store unchanged (message_repository_forwards.cpp)
    std::optional<Message> peekMessage(const QString& id);
    Stream<Result<std::optional<Message>>> watchOne(QString id);
    QCoro::Task<Result<QList<Message>>> getMessagesByIds(QStringList ids);
    Stream<Result<QList<MessagePtr>>> watchByIds(QStringList ids);
    QCoro::Task<Result<QList<Message>>> getMessagesAfter(QString conversationId,
                                                         qint64 fromSequence, qint64 count);
    std::optional<Message> peekBySequence(const QString& conversationId, qint64 sequence);
    QCoro::Task<Result<std::optional<Message>>>
    getLastMessageByConversation(QString conversationId);
    Stream<Result<std::optional<MessagePtr>>>
    watchLastMessageByConversation(QString conversationId);
    Stream<Result<std::optional<Message>>> watchNextMessage(QString messageId);
    QCoro::Task<Result<std::optional<DateTime>>> readLastMessageDate(QString conversationId);
    QCoro::Task<Result<bool>> conversationHasMessages(QString conversationId);
    QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId);
    qint64 peekMaxLoadedSequence(const QString& conversationId);
    Stream<qint64> watchMaxLoadedSequence(QString conversationId);
    qint64 peekMaxSequence(const QString& conversationId);
    Stream<qint64> watchMaxSequence(QString conversationId);
    qint64 peekMaxServerSequence(const QString& conversationId);
    Stream<qint64> watchMaxServerSequence(QString conversationId);
    Stream<qint64> watchMaxLiveSequence(QString conversationId);
    void setChannelMaxSequence(const QString& conversationId, qint64 sequence);
    QCoro::Task<Result<qint64>> getLastLiveSequenceAtOrBelow(QString conversationId,
                                                             qint64 sequence);
    bool isDateBoundary(const QString& conversationId, qint64 sequence);
    Stream<bool> watchDateBoundary(QString conversationId, qint64 sequence);
    Stream<Result<QList<Message>>> watchPendingMessages(QString conversationId);
    QCoro::Task<Result<QList<Message>>>
    getUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence);
    Stream<Result<QList<MessagePtr>>>
    watchUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence);
    Stream<Result<UnseenCount>> watchUnseenCount(QString conversationId, QString currentUserId,
                                                 qint64 seenSequence);
    QCoro::Task<Result<qint64>> getNotifiedCount(std::optional<QString> conversationId);
    QCoro::Task<Result<QList<Message>>>
    getNotifiedMessagesUpToSequence(QString conversationId, QString currentUserId, qint64 sequence);
    Stream<Result<QStringList>> watchAllNotifiedIds();
    QCoro::Task<Result<QList<Message>>> getDiscussionMessages(QString messageId);
    Stream<Result<QList<MessagePtr>>> watchDiscussionMessages(QString messageId);
    QCoro::Task<Result<QList<Message>>> getMessageReplies(QString messageId);
    ThreadPositioning peekThreadPositioning(const QString& parentId);
    Stream<ThreadPositioning> watchThreadPositioning(QString parentId);
    Stream<qint64> watchThreadNotifiedCount(QString parentId);
    Stream<Result<QList<MessageListEntry>>> watchRecentMessageList(QStringList conversationIds,
                                                                   int limit, bool onlyNotified,
                                                                   DateTime since);
    Stream<Result<QList<MessageListEntry>>> watchRecentMessagesByUser(QString userId,
                                                                      std::optional<int> limit);
    Stream<Result<QList<MessageListEntry>>>
    watchInProgressMessageList(std::optional<QString> excludedCreatorId);
    QCoro::Task<Result<QList<MessageListEntry>>>
    getInProgressMessageList(std::optional<QString> excludedCreatorId);
    Stream<Result<QList<MessagePtr>>> watchAllVoiceMemos();
    Stream<Result<qint64>> watchAllVoiceMemosCount();
    QCoro::Task<Result<QList<Message>>> readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                                  DateTime since);
    Stream<Result<std::optional<MessagePtr>>> watchVoiceMemoBySourceId(QString sourceMessageId);
    Stream<Result<bool>> firstVoiceMemoRecorded();
    Stream<Result<QList<MessagePtr>>> watchLabelMessages(QString conversationId, QString labelId);
    Stream<Result<QStringList>> watchLabelMessageIds(QString conversationId, QString labelId);
    Stream<Result<QList<MessagePtr>>> watchMessagesWithNotes(std::optional<QString> conversationId,
                                                             std::optional<QString> workspaceId);
    Stream<Result<bool>> hasOwnMessages(QString userId);
    Stream<Result<QList<MessagePtr>>> watchMessagesForVoiceCloning(QString userId);
    QCoro::Task<Result<QList<Message>>> searchMessages(SearchFilter filter, bool voiceMemosOnly);
    QCoro::Task<Result<qint64>> getLocalMessagesCount();
    QCoro::Task<Result<qint64>> getLocalDatabaseSize();
    qsizetype getPeekCacheSize();
    QCoro::Task<Result<QList<Message>>> getConversationMessages(QString conversationId);
    QCoro::Task<Result<QList<Message>>> getAllMessages();

    // ---- conversation catch-up and gaps (message_catch_up.cpp)
    static constexpr int kConversationCatchUpPages = 5;
    static constexpr qint64 kUnseenWindow = 11;
    static constexpr int kHistoryPageSize = 200;
    // Brings the conversation's stored messages up to date from its saved position (or the
    // newest page when it has none), then refreshes its heard states. A rejected position is
    // moved back to its date, then rebuilt; a denial hands the conversation to the conversation
    // repository unless it asks for a sign-out.
    QCoro::Task<VoidResult> refreshConversationMessages(QString conversationId, int limit);
    // The sequences from `first` to `last` the service holds no message for (fetched now, the
    // cooldown bypassed); empty when none is missing, none when a fetch failed.
    QCoro::Task<std::optional<QSet<qint64>>> resolveMissingSequences(QString conversationId,
                                                                     qint64 first, qint64 last);
    // Searches, 11 sequences at a time from the one after the seen line, for the first window
    // holding a message the user still has to hear, fetching the window's missing messages.
    QCoro::Task<VoidResult> loadUnseenStart(QString conversationId, QString userId,
                                            qint64 highestSequence, QSet<QString> passOver,
                                            qint64 seenSequence);
    // One older page for display; nothing is stored.
    QCoro::Task<Result<QList<Message>>> fetchConversationHistory(DateTime before,
                                                                 QString conversationId);
    // The latest last-updated time among the messages, in UTC.
    static std::optional<DateTime> newestLastUpdatedAt(const QList<Message>& messages);

    // ---- syncs across conversations (message_syncs.cpp)
    static constexpr const char* kNotesPositionId = "notesrefresh-global-global";
    static constexpr int kLabelIdsLimit = 100;
    static constexpr int kNotesIdsLimit = 50;
    static constexpr int kPlaylistIdsLimit = 100;
    // All of the user's voice memos changed since the last run. The memos are stored after the
    // answer; the position moves once they are.
    QCoro::Task<NetworkOutcome> refreshVoiceMemos();
    // The voice memos of a workspace and/or folder, newest update first (empty on failure, and
    // without a request when neither is given); stored after the answer, as above.
    QCoro::Task<QList<Message>> fetchVoiceMemos(std::optional<QString> folderId,
                                                std::optional<QString> workspaceId);
    // The stored messages carrying any of the labels; each new listener starts a refresh.
    Stream<Result<QList<MessagePtr>>> globalWatchLabelMessages(QStringList labelIds);
    QCoro::Task<VoidResult> refreshLabelMessages(QStringList labelIds);
    QCoro::Task<VoidResult> refreshMessagesWithNotes();
    QCoro::Task<VoidResult> searchPlaylistMessages(Playlist playlist);
    // Fetches, through the debouncer, the listed messages that are not stored or older here.
    QCoro::Task<VoidResult> ensureCached(QList<MessageId> ids);
    // "voicememos- " and the workspace and folder ids joined by "-", or the one given.
    static QString voiceMemosPositionId(const std::optional<QString>& folderId,
                                        const std::optional<QString>& workspaceId);
    // "labelrefresh-", the sorted ids joined by ",", "-global".
    static QString labelsPositionId(QStringList labelIds);

    // ---- commands (message_commands.cpp)
    // Changes the named fields of the stored message; one the store does not hold runs a
    // recents refresh.
    QCoro::Task<VoidResult> update(QString messageId, MessageFieldUpdate fields);
    // Tombstones the message, then (unless offline only) deletes it on the service.
    QCoro::Task<VoidResult> deleteMessage(QString messageId, bool offlineOnly = false);
    QCoro::Task<VoidResult> deleteOffline(QString messageId);
    // Deletes the rows; the user's own messages the service did not delete are written back.
    QCoro::Task<VoidResult> removeMessagesByIds(QStringList messageIds);
    QCoro::Task<Result<Attachment>> addAttachmentToMessage(QString messageId,
                                                           Attachment attachment);
    QCoro::Task<Result<bool>> deleteAttachment(QString messageId, QString attachmentId);
    QCoro::Task<VoidResult> updateFileAttachmentLink(AttachmentData data, QString link,
                                                     ServerAttachmentStatus status,
                                                     std::optional<qint64> percentComplete = {});
    QCoro::Task<bool> setReactionsLabels(QString messageId, QString reactionId);
    QCoro::Task<bool> removeReactionsLabels(QString messageId, QString reactionId);
    QCoro::Task<VoidResult> updateName(QString messageId, QString name);
    // The new text (mentions shown as names) at once; the message as given back on a refusal.
    QCoro::Task<VoidResult> updateMessageText(Message message, QString audioId, QString text);
    QCoro::Task<VoidResult> setTaggedUsersOnMessage(QString messageId, QStringList userIds);
    QCoro::Task<VoidResult> forwardOwnMessage(QString messageId, QString conversationId);
    // Answers before the copy is stored.
    QCoro::Task<Result<Message>> saveToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                                 std::optional<QString> workspaceId);
    QCoro::Task<Result<Message>> getBulletListSummaryAI(QString messageId);
    QCoro::Task<std::optional<Message>> sendPrerecordedMessage(QString prerecordedId,
                                                               QString conversationId);
    QCoro::Task<std::optional<Message>> sendPrerecordedMessageAsReply(QString prerecordedId,
                                                                      QString conversationId,
                                                                      QString repliedToId);
    QCoro::Task<Result<Message>> createMessageFromAudio(QByteArray audio,
                                                        std::shared_ptr<CheckFeatureFlag> flags,
                                                        qint64 durationMs, bool webBuild,
                                                        Message message);
    // Publishes, at once, the people of a conversation the service could not notify.
    void updateNotNotifiedUsers(QString messageId, QString conversationId,
                                QList<UsersNotAllowedReceiveNotifications> users,
                                std::shared_ptr<CheckFeatureFlag> flags, bool webBuild);
    using NotNotifiedUsers = QHash<QString, QList<UsersNotAllowedReceiveNotifications>>;
    using LastNotNotifiedUsers = std::pair<QString, QList<UsersNotAllowedReceiveNotifications>>;
    Stream<NotNotifiedUsers> notNotifiedUsersNotificationStream() const
    {
        return m_notNotifiedUsers.stream();
    }
    Stream<LastNotNotifiedUsers> lastNotNotifiedUsersStream() const
    {
        return m_lastNotNotifiedUsers.stream();
    }
    QCoro::Task<Result<QList<MessageInteraction>>> fetchMessageInteractions(QString messageId);
    QCoro::Task<VoidResult> updateMyMessageInteractions(QString messageId);
    QCoro::Task<std::optional<Message>> getWelcomeMessage(QString workspaceId);
    QCoro::Task<Result<MessageOpenGraphData>> getOpenGraphMessageInfo(QString messageId);
    QCoro::Task<std::optional<QUrl>> getAudioFileUrl(QString audioFileId, QString messageId);

    // ---- heard status (message_heard_status.cpp)
    static constexpr int kHeardStatusPageSize = 200;
    static constexpr int kHeardStatusPages = 10;
    // Pulls the heard states of the conversation's messages into the store (one page back on
    // the first run, then up to ten pages forward from the last complete run) and fetches the
    // messages the states name that are not stored. True when every page came; only then is the
    // conversation's heard position moved to the start of this run.
    QCoro::Task<Result<bool>> refreshHeardStatus(QString conversationId);
    // Takes the user's position on a message: raises the stored position, marks the
    // conversation heard now and queues the position, scaled to the message's own duration, for
    // the service. False (with a debug line) for an unknown message, a position behind the
    // stored one, a zero position or a zero duration.
    QCoro::Task<Result<bool>> updateMessageHeard(qint64 durationMs, QString messageId,
                                                 qint64 positionMs, HeardOptions options = {});
    // Heard to its end, locally only; takes effect only for a message never heard.
    QCoro::Task<Result<bool>> updateMessageTTSHeard(QString messageId);

    // ---- interactions
    QCoro::Task<Result<QList<MessageInteraction>>> readMessageInteractions(QString messageId);

    // Whether a message arriving over its stored copy is worth fetching the audio of.
    static bool shouldPrefetch(const std::optional<Message>& stored, const Message& prepared,
                               qint64 nowMs);
    MessageFetchDebouncer& debouncer() const { return *m_debouncer; }

private:
    struct Passkey
    {
    };

public:
    MessageRepositoryImpl(Passkey, Deps deps);

private:
    void start();
    QCoro::Task<Result<QList<Message>>> storeListCore(QList<Message> messages,
                                                      bool acceptSameTimestamp);
    QCoro::Task<Result<QList<Message>>> updateMessagesForStorage(QList<Message> messages);
    void reportMessageFetchBadRequest(const OndrelError& error, const QString& reason,
                                      const std::optional<QString>& requestedFrom);
    QCoro::Task<VoidResult> removeAll(Result<QList<Message>> rows);
    void forgetWarmState();

    // The recents feed.
    static QCoro::Task<NetworkOutcome> runRecents(std::shared_ptr<MessageRepositoryImpl> self);
    QCoro::Task<NetworkOutcome> refreshRecentMessagesWalk();
    QCoro::Task<std::pair<DateTime, NetworkOutcome>> backFillRecentMessages();
    QCoro::Task<NetworkOutcome> catchUpRecentMessages(std::optional<DateTime> date,
                                                      std::optional<QString> cursor);
    QCoro::Task<std::pair<std::optional<DateTime>, NetworkOutcome>> rebuildRecentsPosition();
    QCoro::Task<QList<Message>> filterRecentMessagesToPersist(QList<Message> messages);
    QCoro::Task<VoidResult> storeRecentsPosition(std::optional<QString> cursor,
                                                 std::optional<DateTime> date);

    // Conversation catch-up: the outer failure is a local one (store, position), the inner
    // answer the service's.
    QCoro::Task<Result<VoidResult>> catchUpConversationMessages(QString conversationId,
                                                                std::optional<DateTime> date,
                                                                std::optional<QString> cursor,
                                                                int limit);
    QCoro::Task<Result<VoidResult>> backFillConversationMessages(QString conversationId, int limit);
    QCoro::Task<VoidResult> storeMessagesPosition(QString positionId, std::optional<QString> cursor,
                                                  std::optional<DateTime> date);
    QCoro::Task<bool> loadUnseenStartWindow(QString conversationId, qint64 first, qint64 last,
                                            QString userId, QSet<QString> passOver);

    void logPageWithoutCursor(const QString& message, const RecentMessagesPage& page,
                              bool anchoredByCursor);

    // Syncs across conversations.
    static QCoro::Task<void> storeThenMovePosition(std::weak_ptr<MessageRepositoryImpl> weak,
                                                   QList<Message> messages, QString positionId,
                                                   qint64 start);
    QCoro::Task<VoidResult> refreshByIdSearch(QString positionId, RequestTimeInfoType type,
                                              MessageIdSearch search, int limit, QString logAs);

    // Commands.
    QCoro::Task<std::optional<Message>> storeNewMessage(Message message);
    QCoro::Task<bool> sendReaction(QString reactionId, QString messageId, bool set);
    static QCoro::Task<void> storeInBackground(std::shared_ptr<MessageRepositoryImpl> self,
                                               Message message);

    // Heard status.
    QCoro::Task<VoidResult> storeHeardStatus(Message message, qint64 positionMs);

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    std::shared_ptr<MessageFetchDebouncer> m_debouncer;
    std::optional<MyProfile> m_myProfile;
    Subscription m_profileSubscription;
    QSet<QString> m_warmedConversations;
    struct Warming
    {
        quint64 ticket = 0;
        Completer<void> done;
    };
    QHash<QString, Warming> m_warmingConversations;
    quint64 m_nextWarmTicket = 0;
    quint64 m_warmGeneration = 0;
    QHash<QString, QSet<qint64>> m_absentSequences;
    std::optional<Completer<NetworkOutcome>> m_recentsRefresh;
    BehaviorSubject<NotNotifiedUsers> m_notNotifiedUsers;
    BehaviorSubject<LastNotNotifiedUsers> m_lastNotNotifiedUsers;
    bool m_recentsRerunRequested = false;
};

} // namespace ondrel

#pragma once

#include "data/messages/repository/message_repository_impl.h"
#include "domain/core/ondrel_repository.h"
#include "domain/messages/message_repository.h"

#include <functional>
#include <memory>

namespace ondrel {

class InstrumentationRegistry;

// The message repository as the rest of the application receives it (the updates sync, the
// dispatcher, start-up, the sign-out walk under the name "MessageRepository", and every reader,
// watcher and writer of messages): each operation goes unchanged to the one
// `MessageRepositoryImpl` (the locator's "messageRepositoryImpl"); asynchronous ones through the
// instrumentation registry, peeks and the other synchronous ones answered at once, watches handed
// back as the repository gives them.
class InstrumentedMessageRepository final : public MessageRepository, public OndrelRepository
{
public:
    InstrumentedMessageRepository(std::shared_ptr<MessageRepositoryImpl> inner,
                                  InstrumentationRegistry& registry);

    // ---- the ports of the sync, the dispatcher, start-up and sign-out
    QCoro::Task<VoidResult> handleUpdate(Update update, QString userId) override;
    QCoro::Task<VoidResult> removeMessagesByConversation(QString conversationId) override;
    QCoro::Task<VoidResult> removeMessagesByWorkspaceIds(QStringList workspaceIds) override;
    QCoro::Task<NetworkOutcome> refreshRecentMessages(CallContext context) override;
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                     CallContext context) override;
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) override;
    QCoro::Task<void> clear() override;

    // ---- the rest of the repository
    QCoro::Task<std::optional<Message>> readOne(QString messageId);
    QCoro::Task<std::optional<Message>> getById(QString messageId);
    QCoro::Task<Result<Message>> loadMessage(QString messageId);
    QCoro::Task<Result<Message>> refreshMessage(QString messageId);
    QCoro::Task<std::optional<Message>> getMessageByClientId(QString clientId);
    QCoro::Task<std::optional<Message>> getBySequence(QString conversationId, qint64 sequence);
    QCoro::Task<bool> isMessageStored(QString messageId);
    QCoro::Task<Result<QList<Message>>>
    readChannelMessagesWithFilters(QString conversationId, std::optional<bool> notify,
                                   std::optional<DateTime> date = std::nullopt);
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                     std::optional<QString> conversationId,
                                                     std::optional<QString> workspaceId);
    Stream<Result<std::optional<Message>>> watchById(QString messageId);
    Stream<Result<std::optional<Message>>> watchBySequence(QString conversationId, qint64 sequence);
    Stream<Result<std::optional<MessageStatus>>> watchStatus(QString messageId);
    Stream<Result<std::optional<MessageAudio>>> watchAudio(QString messageId);
    Stream<std::optional<Message>> watchFirstConversationMessage(QString conversationId);
    Stream<MessageRepositoryImpl::Discussion> streamDiscussion(QString rootMessageId);
    Stream<Result<QList<Attachment>>> watchConversationAttachments(
        QString conversationId,
        std::optional<ConversationAttachmentCategory> category = std::nullopt);
    QCoro::Task<VoidResult> loadMissingBySequences(QString conversationId, qint64 first,
                                                   qint64 last);
    QCoro::Task<void> warmConversationMessages(QString conversationId, qint64 anchorSequence,
                                               qint64 highestSequence);
    QCoro::Task<std::optional<Message>> createPendingMessage(PendingMessage pending);
    QCoro::Task<VoidResult> store(Message message);
    QCoro::Task<VoidResult> updateOne(Message message);
    QCoro::Task<VoidResult> saveMessage(Message message);
    QCoro::Task<Result<QList<Message>>> storeList(QList<Message> messages);
    void clearPeekCache();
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
    QCoro::Task<Result<QList<MessageInteraction>>> readMessageInteractions(QString messageId);

    // ---- catch-up, heard status, the syncs across conversations and the commands
    QCoro::Task<VoidResult> refreshConversationMessages(QString conversationId, int limit);
    QCoro::Task<std::optional<QSet<qint64>>> resolveMissingSequences(QString conversationId,
                                                                     qint64 first, qint64 last);
    QCoro::Task<VoidResult> loadUnseenStart(QString conversationId, QString userId,
                                            qint64 highestSequence, QSet<QString> passOver,
                                            qint64 seenSequence);
    QCoro::Task<Result<QList<Message>>> fetchConversationHistory(DateTime before,
                                                                 QString conversationId);
    QCoro::Task<Result<bool>> updateMessageHeard(qint64 durationMs, QString messageId,
                                                 qint64 positionMs, HeardOptions options = {});
    QCoro::Task<Result<bool>> updateMessageTTSHeard(QString messageId);
    QCoro::Task<NetworkOutcome> refreshVoiceMemos();
    QCoro::Task<QList<Message>> fetchVoiceMemos(std::optional<QString> folderId,
                                                std::optional<QString> workspaceId);
    Stream<Result<QList<MessagePtr>>> globalWatchLabelMessages(QStringList labelIds);
    QCoro::Task<VoidResult> refreshLabelMessages(QStringList labelIds);
    QCoro::Task<VoidResult> refreshMessagesWithNotes();
    QCoro::Task<VoidResult> searchPlaylistMessages(Playlist playlist);
    QCoro::Task<VoidResult> ensureCached(QList<MessageId> ids);
    QCoro::Task<VoidResult> update(QString messageId, MessageFieldUpdate fields);
    QCoro::Task<VoidResult> deleteMessage(QString messageId, bool offlineOnly = false);
    QCoro::Task<VoidResult> deleteOffline(QString messageId);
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
    QCoro::Task<VoidResult> updateMessageText(Message message, QString audioId, QString text);
    QCoro::Task<VoidResult> setTaggedUsersOnMessage(QString messageId, QStringList userIds);
    QCoro::Task<VoidResult> forwardOwnMessage(QString messageId, QString conversationId);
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
    void updateNotNotifiedUsers(QString messageId, QString conversationId,
                                QList<UsersNotAllowedReceiveNotifications> users,
                                std::shared_ptr<CheckFeatureFlag> flags, bool webBuild);
    Stream<MessageRepositoryImpl::NotNotifiedUsers> notNotifiedUsersNotificationStream();
    Stream<MessageRepositoryImpl::LastNotNotifiedUsers> lastNotNotifiedUsersStream();
    QCoro::Task<Result<QList<MessageInteraction>>> fetchMessageInteractions(QString messageId);
    QCoro::Task<VoidResult> updateMyMessageInteractions(QString messageId);
    QCoro::Task<std::optional<Message>> getWelcomeMessage(QString workspaceId);
    QCoro::Task<Result<MessageOpenGraphData>> getOpenGraphMessageInfo(QString messageId);
    QCoro::Task<std::optional<QUrl>> getAudioFileUrl(QString audioFileId, QString messageId);

    // `watchByIds` as a value to hand on: calling it calls this wrapper's `watchByIds`. Valid while
    // the wrapper lives.
    std::function<Stream<Result<QList<MessagePtr>>>(QStringList)> watchByIdsFunction();

private:
    std::shared_ptr<MessageRepositoryImpl> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel

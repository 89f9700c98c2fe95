#pragma once

#include "data/messages/store/local_message_data_source.h"

#include <memory>

namespace ondrel {

class InstrumentationRegistry;

// The local message store as the repository and everybody else receives it: every call goes
// unchanged to the wrapped store, reads and writes through the instrumentation registry. Peeks,
// the other synchronous calls and watches are the store's own answers, handed back at once (a
// watch is the store's stream itself, listened to by nobody here).
class InstrumentedLocalMessageDataSource final : public LocalMessageDataSource
{
public:
    InstrumentedLocalMessageDataSource(std::shared_ptr<LocalMessageDataSource> inner,
                                       InstrumentationRegistry& registry);

    QCoro::Task<Result<std::optional<Message>>> read(QString id) override;
    QCoro::Task<Result<QList<Message>>> readByIds(QStringList ids) override;
    QCoro::Task<Result<std::optional<Message>>> readByClientId(QString clientId) override;
    std::optional<Message> peek(const QString& id) override;
    QCoro::Task<Result<QSet<QString>>> existingIds(QStringList ids) override;
    Stream<Result<std::optional<Message>>> watchById(QString id) override;
    Stream<Result<QList<MessagePtr>>> watchByIds(QStringList ids) override;
    QCoro::Task<Result<QList<Message>>>
    readAll(std::optional<QString> conversationId = std::nullopt) override;
    QCoro::Task<Result<QList<Message>>> readByWorkspaceIds(QStringList workspaceIds) override;
    Stream<Result<QList<MessagePtr>>> watchByWorkspace(QString workspaceId) override;
    QCoro::Task<Result<std::optional<Message>>> readLast(QString conversationId) override;
    Stream<Result<std::optional<MessagePtr>>> watchLastMessage(QString conversationId) override;
    QCoro::Task<Result<std::optional<DateTime>>>
    readLastMessageDate(QString conversationId) override;
    QCoro::Task<Result<bool>> conversationHasMessages(QString conversationId) override;
    QCoro::Task<Result<QList<Message>>>
    getMessagesAfter(QString conversationId, qint64 fromSequence, qint64 count) override;
    QCoro::Task<Result<QList<Message>>>
    getNextLiveMessages(QString conversationId, qint64 afterSequence,
                        int limit = kNextLiveMessagesLimit) override;
    Stream<Result<std::optional<Message>>> watchNextMessage(QString messageId) override;
    QCoro::Task<Result<std::optional<Message>>> readBySequence(QString conversationId,
                                                               qint64 sequence) override;
    std::optional<Message> peekBySequence(const QString& conversationId, qint64 sequence) override;
    Stream<Result<std::optional<Message>>> watchBySequence(QString conversationId,
                                                           qint64 sequence) override;
    Stream<Result<QList<MessagePtr>>> watchLiveMessages(QStringList conversationIds,
                                                        QString currentUserId,
                                                        QStringList includedIds,
                                                        DateTime since) override;
    Stream<Result<QList<Message>>> watchPendingMessages(QString conversationId) override;
    QCoro::Task<Result<QList<qint64>>> findMissingSequences(QString conversationId, qint64 first,
                                                            qint64 last) override;
    QCoro::Task<Result<qint64>> readLastLiveSequenceAtOrBelow(QString conversationId,
                                                              qint64 sequence) override;
    bool isDateBoundary(const QString& conversationId, qint64 sequence) const override;
    Stream<bool> watchDateBoundary(QString conversationId, qint64 sequence) override;
    QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId) override;
    qint64 peekMaxLoadedSequence(const QString& conversationId) const override;
    Stream<qint64> watchMaxLoadedSequence(QString conversationId) override;
    qint64 peekMaxSequence(const QString& conversationId) const override;
    Stream<qint64> watchMaxSequence(QString conversationId) override;
    qint64 peekMaxServerSequence(const QString& conversationId) const override;
    Stream<qint64> watchMaxServerSequence(QString conversationId) override;
    Stream<qint64> watchMaxLiveSequence(QString conversationId) override;
    void setChannelMaxSequence(const QString& conversationId, qint64 sequence) override;
    void setCurrentUserId(std::optional<QString> userId) override;
    QCoro::Task<VoidResult> warmConversationMessages(QString conversationId,
                                                     qint64 seenSequence) override;
    qsizetype getPeekCacheSize() const override;
    void clearPeekCache() override;
    QCoro::Task<Result<QList<Message>>>
    getUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence) override;
    Stream<Result<QList<MessagePtr>>> watchUnseenMessages(QString conversationId,
                                                          QString currentUserId,
                                                          qint64 seenSequence) override;
    Stream<Result<UnseenCount>> watchUnseenCount(QString conversationId, QString currentUserId,
                                                 qint64 seenSequence) override;
    QCoro::Task<Result<qint64>>
    getNotifiedCount(std::optional<QString> conversationId = std::nullopt) override;
    QCoro::Task<Result<QList<Message>>> getNotifiedMessagesUpToSequence(QString conversationId,
                                                                        QString currentUserId,
                                                                        qint64 sequence) override;
    QCoro::Task<Result<QList<Message>>>
    readAllNotified(std::optional<QString> conversationId) override;
    Stream<Result<QList<MessagePtr>>>
    watchAllNotified(std::optional<QString> conversationId = std::nullopt) override;
    Stream<Result<QStringList>> watchAllNotifiedIds() override;
    QCoro::Task<Result<QList<Message>>> readDiscussionMessages(QString messageId) override;
    Stream<Result<QList<MessagePtr>>> watchDiscussionMessages(QString messageId) override;
    QCoro::Task<Result<QList<Message>>> readReplies(QString messageId) override;
    ThreadPositioning peekThreadPositioning(const QString& parentId) const override;
    Stream<ThreadPositioning> watchThreadPositioning(QString parentId) override;
    Stream<qint64> watchThreadNotifiedCount(QString parentId) override;
    Stream<Result<QList<MessageListEntry>>>
    watchConversationMessageList(QString conversationId) override;
    Stream<Result<QList<MessageListEntry>>> watchRecentMessageList(QStringList conversationIds,
                                                                   int limit, bool onlyNotified,
                                                                   DateTime since) override;
    Stream<Result<QList<MessageListEntry>>>
    watchRecentMessagesByUser(QString userId, std::optional<int> limit) override;
    Stream<Result<QList<MessageListEntry>>>
    watchInProgressMessageList(std::optional<QString> excludedCreatorId) override;
    QCoro::Task<Result<QList<MessageListEntry>>>
    readInProgressMessageList(std::optional<QString> excludedCreatorId) override;
    Stream<Result<QList<MessagePtr>>> watchAllVoiceMemos() override;
    Stream<Result<qint64>> watchAllVoiceMemosCount() override;
    QCoro::Task<Result<QList<Message>>> readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                                  DateTime since) override;
    Stream<Result<std::optional<MessagePtr>>>
    watchVoiceMemoBySourceId(QString sourceMessageId) override;
    Stream<Result<bool>> firstVoiceMemoRecorded() override;
    Stream<Result<QList<MessagePtr>>> watchByLabels(QStringList labelIds,
                                                    bool onlyNotified = false) override;
    Stream<Result<QList<MessagePtr>>> watchLabelMessages(QString conversationId,
                                                         QString labelId) override;
    Stream<Result<QStringList>> watchLabelMessageIds(QString conversationId,
                                                     QString labelId) override;
    Stream<Result<QList<MessagePtr>>>
    watchMessagesWithNotes(std::optional<QString> conversationId,
                           std::optional<QString> workspaceId) override;
    QCoro::Task<Result<QList<Message>>> searchMessages(SearchFilter filter,
                                                       bool voiceMemosOnly) override;
    Stream<Result<QList<Attachment>>> watchConversationAttachments(QString conversationId) override;
    Stream<Result<bool>> hasOwnMessages(QString userId) override;
    Stream<Result<QList<MessagePtr>>> watchMessagesForVoiceCloning(QString userId) override;
    QCoro::Task<VoidResult> upsert(Message message) override;
    QCoro::Task<VoidResult> bulkUpsert(QList<Message> messages) override;
    QCoro::Task<VoidResult> forceUpsert(QList<Message> messages) override;
    QCoro::Task<Result<std::optional<Message>>> update(QString id,
                                                       MessageFieldUpdate fields) override;
    QCoro::Task<Result<QStringList>> updateHeardStatus(QList<MessageHeardStatus> records) override;
    QCoro::Task<VoidResult> remove(QString id) override;
    QCoro::Task<VoidResult> bulkRemove(QStringList ids) override;
    QCoro::Task<VoidResult> clean() override;
    QCoro::Task<Result<qint64>> getStorageSizeInBytes() override;
    QCoro::Task<Result<qint64>> length() override;

private:
    std::shared_ptr<LocalMessageDataSource> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel

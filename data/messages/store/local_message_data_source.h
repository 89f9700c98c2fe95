#pragma once

#include "domain/attachments/attachment.h"
#include "domain/conversations/search_filter.h"
#include "domain/core/date_time.h"
#include "domain/core/result.h"
#include "domain/messages/message.h"
#include "domain/messages/message_side_records.h"
#include "domain/messages/thread_positioning.h"
#include "platform/async/stream.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

using MessagePtr = std::shared_ptr<const Message>;

// The unseen messages of a conversation: how many, and the lowest sequence among them (none when
// there are none).
struct UnseenCount
{
    qint64 count = 0;
    std::optional<qint64> firstSeq = {};

    bool operator==(const UnseenCount&) const = default;
};

// The fields `update` may change; an absent one stays as stored.
struct MessageFieldUpdate
{
    std::optional<QList<Attachment>> attachments = {};
    std::optional<CaughtUpStatus> caughtUpStatus = {};
    // Kept when lower than the stored one.
    std::optional<qint64> clientHeardMs = {};
    // Kept when lower than the stored one.
    std::optional<qint64> durationMs = {};
    // An empty text takes the message out of its folder.
    std::optional<QString> folderId = {};
    std::optional<QString> forwardId = {};
    std::optional<QStringList> labelIds = {};
    // A guard, never stored: an older time than the stored one changes nothing.
    std::optional<qint64> lastUpdatedAt = {};
    std::optional<QString> name = {};
    std::optional<QString> notes = {};
    std::optional<bool> notify = {};
    std::optional<QList<UserReaction>> reactionSummary = {};
    std::optional<qint64> serverHeardMs = {};
    // Deleted and canceled messages only move between deleted and canceled.
    std::optional<MessageStatus> status = {};
    std::optional<QString> transcript = {};
    std::optional<QString> workspaceId = {};
};

// The client's store of messages as the repository and everybody else reaches it. Peeks answer
// from memory at once; reads and writes complete later; watches pass on the current answer, then
// each changed one.
class LocalMessageDataSource
{
public:
    static constexpr int kNextLiveMessagesLimit = 15;

    virtual ~LocalMessageDataSource() = default;

    // ---- one message and lists by id
    virtual QCoro::Task<Result<std::optional<Message>>> read(QString id) = 0;
    // In the given order; ids without a row are left out, repeated ids answered again.
    virtual QCoro::Task<Result<QList<Message>>> readByIds(QStringList ids) = 0;
    // A canceled message is found, a deleted one is not; an empty id reads nothing.
    virtual QCoro::Task<Result<std::optional<Message>>> readByClientId(QString clientId) = 0;
    // The held message, moved to the newest place; no query.
    virtual std::optional<Message> peek(const QString& id) = 0;
    // Any status.
    virtual QCoro::Task<Result<QSet<QString>>> existingIds(QStringList ids) = 0;
    // The message, or none while no row has it; again after each change of its row or labels.
    virtual Stream<Result<std::optional<Message>>> watchById(QString id) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchByIds(QStringList ids) = 0;
    // Every message (of the conversation when given), by id.
    virtual QCoro::Task<Result<QList<Message>>>
    readAll(std::optional<QString> conversationId = std::nullopt) = 0;
    virtual QCoro::Task<Result<QList<Message>>> readByWorkspaceIds(QStringList workspaceIds) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchByWorkspace(QString workspaceId) = 0;

    // ---- a conversation by sequence
    virtual QCoro::Task<Result<std::optional<Message>>> readLast(QString conversationId) = 0;
    virtual Stream<Result<std::optional<MessagePtr>>> watchLastMessage(QString conversationId) = 0;
    virtual QCoro::Task<Result<std::optional<DateTime>>>
    readLastMessageDate(QString conversationId) = 0;
    virtual QCoro::Task<Result<bool>> conversationHasMessages(QString conversationId) = 0;
    // Sequences from `fromSequence` to `fromSequence + count - 1`, any status.
    virtual QCoro::Task<Result<QList<Message>>>
    getMessagesAfter(QString conversationId, qint64 fromSequence, qint64 count) = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    getNextLiveMessages(QString conversationId, qint64 afterSequence,
                        int limit = kNextLiveMessagesLimit) = 0;
    virtual Stream<Result<std::optional<Message>>> watchNextMessage(QString messageId) = 0;
    virtual QCoro::Task<Result<std::optional<Message>>> readBySequence(QString conversationId,
                                                                       qint64 sequence) = 0;
    virtual std::optional<Message> peekBySequence(const QString& conversationId,
                                                  qint64 sequence) = 0;
    // Follows whichever message the index places in the slot.
    virtual Stream<Result<std::optional<Message>>> watchBySequence(QString conversationId,
                                                                   qint64 sequence) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchLiveMessages(QStringList conversationIds,
                                                                QString currentUserId,
                                                                QStringList includedIds,
                                                                DateTime since) = 0;
    // The pending messages in pending order.
    virtual Stream<Result<QList<Message>>> watchPendingMessages(QString conversationId) = 0;
    virtual QCoro::Task<Result<QList<qint64>>> findMissingSequences(QString conversationId,
                                                                    qint64 first, qint64 last) = 0;
    // The highest slot at or below `sequence` whose message is live; 0 when none.
    virtual QCoro::Task<Result<qint64>> readLastLiveSequenceAtOrBelow(QString conversationId,
                                                                      qint64 sequence) = 0;
    virtual bool isDateBoundary(const QString& conversationId, qint64 sequence) const = 0;
    virtual Stream<bool> watchDateBoundary(QString conversationId, qint64 sequence) = 0;
    virtual QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId) = 0;
    virtual qint64 peekMaxLoadedSequence(const QString& conversationId) const = 0;
    virtual Stream<qint64> watchMaxLoadedSequence(QString conversationId) = 0;
    virtual qint64 peekMaxSequence(const QString& conversationId) const = 0;
    virtual Stream<qint64> watchMaxSequence(QString conversationId) = 0;
    virtual qint64 peekMaxServerSequence(const QString& conversationId) const = 0;
    virtual Stream<qint64> watchMaxServerSequence(QString conversationId) = 0;
    virtual Stream<qint64> watchMaxLiveSequence(QString conversationId) = 0;
    virtual void setChannelMaxSequence(const QString& conversationId, qint64 sequence) = 0;
    virtual void setCurrentUserId(std::optional<QString> userId) = 0;
    // Loads the messages around the seen sequence into memory.
    virtual QCoro::Task<VoidResult> warmConversationMessages(QString conversationId,
                                                             qint64 seenSequence) = 0;
    virtual qsizetype getPeekCacheSize() const = 0;
    virtual void clearPeekCache() = 0;

    // ---- unseen and notified
    virtual QCoro::Task<Result<QList<Message>>>
    getUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence) = 0;
    virtual Stream<Result<QList<MessagePtr>>>
    watchUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence) = 0;
    virtual Stream<Result<UnseenCount>>
    watchUnseenCount(QString conversationId, QString currentUserId, qint64 seenSequence) = 0;
    virtual QCoro::Task<Result<qint64>>
    getNotifiedCount(std::optional<QString> conversationId = std::nullopt) = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    getNotifiedMessagesUpToSequence(QString conversationId, QString currentUserId,
                                    qint64 sequence) = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    readAllNotified(std::optional<QString> conversationId) = 0;
    virtual Stream<Result<QList<MessagePtr>>>
    watchAllNotified(std::optional<QString> conversationId = std::nullopt) = 0;
    // The ids of the 200 newest notifying messages.
    virtual Stream<Result<QStringList>> watchAllNotifiedIds() = 0;

    // ---- discussions
    virtual QCoro::Task<Result<QList<Message>>> readDiscussionMessages(QString messageId) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchDiscussionMessages(QString messageId) = 0;
    virtual QCoro::Task<Result<QList<Message>>> readReplies(QString messageId) = 0;
    virtual ThreadPositioning peekThreadPositioning(const QString& parentId) const = 0;
    virtual Stream<ThreadPositioning> watchThreadPositioning(QString parentId) = 0;
    virtual Stream<qint64> watchThreadNotifiedCount(QString parentId) = 0;

    // ---- list entries
    virtual Stream<Result<QList<MessageListEntry>>>
    watchConversationMessageList(QString conversationId) = 0;
    virtual Stream<Result<QList<MessageListEntry>>>
    watchRecentMessageList(QStringList conversationIds, int limit, bool onlyNotified,
                           DateTime since) = 0;
    virtual Stream<Result<QList<MessageListEntry>>>
    watchRecentMessagesByUser(QString userId, std::optional<int> limit) = 0;
    virtual Stream<Result<QList<MessageListEntry>>>
    watchInProgressMessageList(std::optional<QString> excludedCreatorId) = 0;
    virtual QCoro::Task<Result<QList<MessageListEntry>>>
    readInProgressMessageList(std::optional<QString> excludedCreatorId) = 0;

    // ---- voice memos, labels, notes, search and the rest
    virtual Stream<Result<QList<MessagePtr>>> watchAllVoiceMemos() = 0;
    virtual Stream<Result<qint64>> watchAllVoiceMemosCount() = 0;
    virtual QCoro::Task<Result<QList<Message>>>
    readVoiceMemosWithFilters(std::optional<QString> creatorId, DateTime since) = 0;
    virtual Stream<Result<std::optional<MessagePtr>>>
    watchVoiceMemoBySourceId(QString sourceMessageId) = 0;
    virtual Stream<Result<bool>> firstVoiceMemoRecorded() = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchByLabels(QStringList labelIds,
                                                            bool onlyNotified = false) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchLabelMessages(QString conversationId,
                                                                 QString labelId) = 0;
    virtual Stream<Result<QStringList>> watchLabelMessageIds(QString conversationId,
                                                             QString labelId) = 0;
    virtual Stream<Result<QList<MessagePtr>>>
    watchMessagesWithNotes(std::optional<QString> conversationId,
                           std::optional<QString> workspaceId) = 0;
    // Live messages matching the filter, most recently updated first.
    virtual QCoro::Task<Result<QList<Message>>> searchMessages(SearchFilter filter,
                                                               bool voiceMemosOnly) = 0;
    virtual Stream<Result<QList<Attachment>>>
    watchConversationAttachments(QString conversationId) = 0;
    virtual Stream<Result<bool>> hasOwnMessages(QString userId) = 0;
    virtual Stream<Result<QList<MessagePtr>>> watchMessagesForVoiceCloning(QString userId) = 0;

    // ---- writes
    // An incoming message older than the stored row is not written.
    virtual QCoro::Task<VoidResult> upsert(Message message) = 0;
    virtual QCoro::Task<VoidResult> bulkUpsert(QList<Message> messages) = 0;
    // Also writes a message whose last-updated time equals the stored one.
    virtual QCoro::Task<VoidResult> forceUpsert(QList<Message> messages) = 0;
    // None when the message is not stored.
    virtual QCoro::Task<Result<std::optional<Message>>> update(QString id,
                                                               MessageFieldUpdate fields) = 0;
    // The ids, in record order, of the records whose message is not stored.
    virtual QCoro::Task<Result<QStringList>>
    updateHeardStatus(QList<MessageHeardStatus> records) = 0;
    // Soft delete: the row stays as a tombstone that later upserts cannot bring back.
    virtual QCoro::Task<VoidResult> remove(QString id) = 0;
    virtual QCoro::Task<VoidResult> bulkRemove(QStringList ids) = 0;
    // Empties the messages and their sync cursors.
    virtual QCoro::Task<VoidResult> clean() = 0;
    // The bytes of the stored documents and attachment lists.
    virtual QCoro::Task<Result<qint64>> getStorageSizeInBytes() = 0;
    // The number of stored message rows.
    virtual QCoro::Task<Result<qint64>> length() = 0;
};

} // namespace ondrel

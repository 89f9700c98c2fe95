#pragma once

#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/messages/store/legacy_messages_store_cleanup.h"
#include "data/messages/store/local_message_data_source.h"
#include "data/messages/store/message_projection_index.h"
#include "data/messages/store/message_row_mapper.h"
#include "domain/conversations/search_filter.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_peek_fill_guard.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"
#include "platform/sqlite/serial_worker.h"

#include <QHash>
#include <list>
#include <memory>

namespace ondrel {

// Rows of "messages" with the label rows of exactly those messages (by message id, then
// position), read in one read transaction: what the store's watches compare and map.
struct MessageBundle
{
    std::vector<MessageRow> rows;
    std::vector<MessageLabelRow> labels;

    bool operator==(const MessageBundle&) const = default;
};

// A condition on "messages" made by code: `where` is a fixed SQL fragment whose "?" take
// `values` (never text from outside), `orderBy` fixed terms ("" orders by id).
struct MessageFilter
{
    QString where = {};
    std::vector<sqlite::SqlValue> values = {};
    QString orderBy = {};
    std::optional<int> limit = {};

    // Every message of the conversation, by channel sequence then message time.
    static MessageFilter inConversation(const QString& conversationId);
    // The message with that id.
    static MessageFilter withId(const QString& id);
};

// The client's store of messages, over the messages database, with an in-memory projection
// index and a cache of the 600 most recently used messages so lists, counts and peeks can be
// answered without a query. Every write goes through one queue (writes never overlap and run in
// call order; a failed write does not stop the ones behind it), writes only rows that changed,
// then brings the index and the cache up to date and sends one index event; table watches hear
// of the commit from the database. Rows written by other connections are noticed when a later
// write meets them (the index is repaired, or the watches re-run through `PRAGMA data_version`).
// Reads run beside writes; a fill guard keeps reads that were under way during a write from
// filling memory with older rows. At construction the retirement of the document store's
// messages starts; reads by id wait for it. Event loop only; made with `create`.
class LocalMessageDataSourceImpl final
    : public LocalMessageDataSource,
      public std::enable_shared_from_this<LocalMessageDataSourceImpl>
{
public:
    static constexpr int kMaxRecords = 600;
    static constexpr int kMaxIdsPerStatement = 500;

    using PendingIdsReader = std::function<QCoro::Task<Result<QSet<QString>>>()>;
    using RowCompare = std::function<bool(const MessageRow&, const MessageRow&)>;
    struct IndexEvent
    {
        bool operator==(const IndexEvent&) const = default;
    };

    struct Deps
    {
        std::shared_ptr<sqlite::Database> database = {};
        // The document file that holds "messages_table_v2" (`SembastImp::messagesDatabase()`,
        // else the shared one); none: nothing to retire.
        std::optional<docstore::DocumentDatabase> legacyDatabase = {};
        // The document-store end of the cursor chain; none: no old positions to reset.
        std::shared_ptr<LocalRequestTimeInfoDataSourceImpl> documentCursors = {};
        // The ids of the messages the pending-messages store holds.
        PendingIdsReader pendingIds = {};
        // Null: the store's own named logger.
        std::shared_ptr<OndrelLogger> logger = {};
    };

    static std::shared_ptr<LocalMessageDataSourceImpl> create(Deps deps, Clock& clock);
    ~LocalMessageDataSourceImpl();

    // Waits until every write queued so far has finished (none is lost to the database closing
    // behind it at exit), then stops the index events. Later writes still reach the database.
    QCoro::Task<void> dispose();

    // ---- writes (all through the queue)
    // With the freshness test: an incoming message older than the stored row is not written.
    QCoro::Task<VoidResult> upsert(Message message) override;
    QCoro::Task<VoidResult> bulkUpsert(QList<Message> messages) override;
    // Also writes a message whose last-updated time equals the stored one.
    QCoro::Task<VoidResult> forceUpsert(QList<Message> messages) override;
    // None when the message is not stored.
    QCoro::Task<Result<std::optional<Message>>> update(QString id,
                                                       MessageFieldUpdate fields) override;
    // Answers the ids, in record order, of the records whose message is not stored.
    QCoro::Task<Result<QStringList>> updateHeardStatus(QList<MessageHeardStatus> records) override;
    // Soft delete: the row stays as a tombstone that later upserts cannot bring back.
    QCoro::Task<VoidResult> remove(QString id) override;
    QCoro::Task<VoidResult> bulkRemove(QStringList ids) override;
    // Empties the messages and their sync cursors (and memory, even when that fails), then
    // retires the old document store without carrying anything over.
    QCoro::Task<VoidResult> clean() override;
    QCoro::Task<Result<qint64>> length() override;

    // ---- reads
    QCoro::Task<Result<std::optional<Message>>> read(QString id) override;
    // In the given order; ids without a row are left out, repeated ids answered again.
    QCoro::Task<Result<QList<Message>>> readByIds(QStringList ids) override;
    // Every message (of the conversation when given), by id.
    QCoro::Task<Result<QList<Message>>> readAll(std::optional<QString> conversationId) override;
    // The message, or none while no row has it; again after each change of its row or labels.
    Stream<Result<std::optional<Message>>> watchById(QString id) override;
    // The messages of `filter`, again after each change that changed them; a row that did not
    // change is handed out as the same object. A row that cannot be read is left out (and logged).
    Stream<Result<QList<MessagePtr>>> watchMessages(MessageFilter filter);
    // The rows of `filter` in the given conversations, spreading the conversation ids over
    // statements so none binds more than 500 values (`reserved`: the values `filter` binds);
    // sorted with `compare` and cut to `filter.limit`.
    Stream<Result<MessageBundle>> watchInConversations(QStringList conversationIds,
                                                       MessageFilter filter, RowCompare compare);
    // The held message, moved to the newest place; no query.
    std::optional<Message> peek(const QString& id) override;
    qsizetype getPeekCacheSize() const override
    {
        return qsizetype(m_records.size()) + m_index.size();
    }
    void clearPeekCache() override;

    // ---- the index
    const MessageProjectionIndex& index() const { return m_index; }
    // Loads every row of the conversation into the index once (concurrent calls share a load).
    QCoro::Task<VoidResult> primeConversationIndex(QString conversationId);
    Stream<IndexEvent> indexChanges() const { return m_indexChanges.stream(); }
    // compute(index) at once and after each index event, passing only changed values.
    template <typename T>
    Stream<T> watchIndex(std::function<T(const MessageProjectionIndex&)> compute);
    // The same, priming the conversation first (the first value may come from a partial index).
    template <typename T>
    Stream<T> watchPrimedIndex(QString conversationId,
                               std::function<T(const MessageProjectionIndex&)> compute);
    // Completes when the retirement of the old document store has ended.
    QCoro::Task<void> legacyCarriedOver() const { return m_legacyCarriedOver.future(); }

    // ---- index operations (local_message_index_operations.cpp). Peeks answer from memory now;
    // gets and reads prime the conversation first; watches prime in the background and pass on
    // changed values only.
    // Sends one index event whether or not the id changed.
    void setCurrentUserId(std::optional<QString> userId) override;
    // One index event when the ceiling rose.
    void setChannelMaxSequence(const QString& conversationId, qint64 sequence) override;
    Stream<qint64> watchMaxLiveSequence(QString conversationId) override;
    Stream<qint64> watchMaxSequence(QString conversationId) override;
    qint64 peekMaxSequence(const QString& conversationId) const override;
    Stream<qint64> watchMaxServerSequence(QString conversationId) override;
    qint64 peekMaxServerSequence(const QString& conversationId) const override;
    Stream<qint64> watchMaxLoadedSequence(QString conversationId) override;
    QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString conversationId) override;
    qint64 peekMaxLoadedSequence(const QString& conversationId) const override;
    QCoro::Task<Result<std::optional<Message>>> readBySequence(QString conversationId,
                                                               qint64 sequence) override;
    std::optional<Message> peekBySequence(const QString& conversationId, qint64 sequence) override;
    QCoro::Task<Result<QList<qint64>>> findMissingSequences(QString conversationId, qint64 first,
                                                            qint64 last) override;
    // The highest slot at or below `sequence` whose message is live; 0 when none.
    QCoro::Task<Result<qint64>> readLastLiveSequenceAtOrBelow(QString conversationId,
                                                              qint64 sequence) override;
    bool isDateBoundary(const QString& conversationId, qint64 sequence) const override;
    Stream<bool> watchDateBoundary(QString conversationId, qint64 sequence) override;
    // The pending messages in pending order, again when their ids, order or the set of those
    // being sequenced change.
    Stream<Result<QList<Message>>> watchPendingMessages(QString conversationId) override;
    ThreadPositioning peekThreadPositioning(const QString& parentId) const override;
    Stream<ThreadPositioning> watchThreadPositioning(QString parentId) override;
    Stream<qint64> watchThreadNotifiedCount(QString parentId) override;
    // Loads the messages around the seen sequence (two before, ten after) and the highest loaded
    // one into memory.
    QCoro::Task<VoidResult> warmConversationMessages(QString conversationId,
                                                     qint64 seenSequence) override;

    // ---- queries (local_message_queries.cpp). Watches load when listened to and after each
    // change of the messages or their labels, passing on changed answers only.
    Stream<Result<QList<MessagePtr>>> watchUnseenMessages(QString conversationId,
                                                          QString currentUserId,
                                                          qint64 seenSequence) override;
    QCoro::Task<Result<QList<Message>>>
    getUnseenMessages(QString conversationId, QString currentUserId, qint64 seenSequence) override;
    Stream<Result<UnseenCount>> watchUnseenCount(QString conversationId, QString currentUserId,
                                                 qint64 seenSequence) override;
    QCoro::Task<Result<qint64>> getNotifiedCount(std::optional<QString> conversationId) override;
    QCoro::Task<Result<QList<Message>>>
    readAllNotified(std::optional<QString> conversationId) override;
    Stream<Result<QList<MessagePtr>>>
    watchAllNotified(std::optional<QString> conversationId) override;
    // The ids of the 200 newest notifying messages.
    Stream<Result<QStringList>> watchAllNotifiedIds() override;
    QCoro::Task<Result<QList<Message>>> getNotifiedMessagesUpToSequence(QString conversationId,
                                                                        QString currentUserId,
                                                                        qint64 sequence) override;
    Stream<Result<QList<MessagePtr>>> watchDiscussionMessages(QString messageId) override;
    QCoro::Task<Result<QList<Message>>> readDiscussionMessages(QString messageId) override;
    QCoro::Task<Result<QList<Message>>> readReplies(QString messageId) override;
    Stream<Result<QList<MessagePtr>>> watchByLabels(QStringList labelIds,
                                                    bool onlyNotified = false) override;
    Stream<Result<QList<MessagePtr>>> watchLabelMessages(QString conversationId,
                                                         QString labelId) override;
    Stream<Result<QStringList>> watchLabelMessageIds(QString conversationId,
                                                     QString labelId) override;
    Stream<Result<std::optional<MessagePtr>>> watchLastMessage(QString conversationId) override;
    QCoro::Task<Result<std::optional<Message>>> readLast(QString conversationId) override;
    QCoro::Task<Result<std::optional<DateTime>>>
    readLastMessageDate(QString conversationId) override;
    Stream<Result<std::optional<Message>>> watchNextMessage(QString messageId) override;
    QCoro::Task<Result<QList<Message>>>
    getNextLiveMessages(QString conversationId, qint64 afterSequence, int limit) override;
    // Sequences from `fromSequence` to `fromSequence + count - 1`, any status.
    QCoro::Task<Result<QList<Message>>>
    getMessagesAfter(QString conversationId, qint64 fromSequence, qint64 count) override;
    // Follows whichever message the index places in the slot.
    Stream<Result<std::optional<Message>>> watchBySequence(QString conversationId,
                                                           qint64 sequence) override;
    Stream<Result<QList<MessageListEntry>>>
    watchConversationMessageList(QString conversationId) override;
    QCoro::Task<Result<bool>> conversationHasMessages(QString conversationId) override;
    Stream<Result<QList<Attachment>>> watchConversationAttachments(QString conversationId) override;
    Stream<Result<QList<MessagePtr>>>
    watchMessagesWithNotes(std::optional<QString> conversationId,
                           std::optional<QString> workspaceId) override;
    Stream<Result<QList<MessagePtr>>> watchByWorkspace(QString workspaceId) override;
    Stream<Result<bool>> firstVoiceMemoRecorded() override;
    Stream<Result<QList<MessagePtr>>> watchAllVoiceMemos() override;
    Stream<Result<qint64>> watchAllVoiceMemosCount() override;
    QCoro::Task<Result<QList<Message>>> readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                                  DateTime since) override;
    Stream<Result<std::optional<MessagePtr>>>
    watchVoiceMemoBySourceId(QString sourceMessageId) override;
    Stream<Result<bool>> hasOwnMessages(QString userId) override;
    Stream<Result<QList<MessageListEntry>>>
    watchRecentMessagesByUser(QString userId, std::optional<int> limit) override;
    Stream<Result<QList<MessagePtr>>> watchMessagesForVoiceCloning(QString userId) override;
    Stream<Result<QList<MessageListEntry>>>
    watchInProgressMessageList(std::optional<QString> excludedCreatorId) override;
    QCoro::Task<Result<QList<MessageListEntry>>>
    readInProgressMessageList(std::optional<QString> excludedCreatorId) override;
    // A canceled message is found, a deleted one is not; an empty id reads nothing.
    QCoro::Task<Result<std::optional<Message>>> readByClientId(QString clientId) override;

    // ---- text search (local_message_search.cpp): the filter's structured parts in SQL, the term
    // matched against the transcripts in memory (it never reaches SQL). Live messages only, most
    // recently updated first.
    QCoro::Task<Result<QList<Message>>> searchMessages(SearchFilter filter,
                                                       bool voiceMemosOnly) override;

    // ---- many conversations and long id lists (local_message_bulk_queries.cpp); no statement
    // binds more than 500 values.
    Stream<Result<QList<MessagePtr>>> watchLiveMessages(QStringList conversationIds,
                                                        QString currentUserId,
                                                        QStringList includedIds,
                                                        DateTime since) override;
    Stream<Result<QList<MessageListEntry>>> watchRecentMessageList(QStringList conversationIds,
                                                                   int limit, bool onlyNotified,
                                                                   DateTime since) override;
    Stream<Result<QList<MessagePtr>>> watchByIds(QStringList ids) override;
    // Any status.
    QCoro::Task<Result<QSet<QString>>> existingIds(QStringList ids) override;
    QCoro::Task<Result<QList<Message>>> readByWorkspaceIds(QStringList workspaceIds) override;
    // The bytes of the stored documents and attachment lists.
    QCoro::Task<Result<qint64>> getStorageSizeInBytes() override;

private:
    struct Passkey
    {
    };

public:
    LocalMessageDataSourceImpl(Passkey, Deps deps, Clock& clock);

private:
    // What the write path knows of one stored row.
    struct UpdateInfo
    {
        qint64 lastUpdatedAt = 0;
        std::optional<QString> messageType;
        QString status;
        qint64 clientHeardMs = 0;
        qint64 serverHeardMs = 0;
        qint64 channelSequence = 0;
        bool notify = false;
        std::optional<QString> caughtUpStatus;
        qint64 lastHeardAt = 0;
        MessageProjection projection;

        bool isDeletedOrCanceled() const
        {
            return status == QLatin1String("deleted") || status == QLatin1String("canceled");
        }
    };
    using Registry = sqlite::DriftWatchByIdRegistry<sqlite::Row, Message>;

    void start();
    static QCoro::Task<void> retireLegacy(std::weak_ptr<LocalMessageDataSourceImpl> weak);
    static QCoro::Task<VoidResult> carryOverRecords(std::weak_ptr<LocalMessageDataSourceImpl> weak,
                                                    std::vector<docstore::Record> records);

    // Writes (inside the queue).
    QCoro::Task<VoidResult> upsertCore(QList<Message> incoming, bool newerOnly,
                                       bool acceptSameTimestamp);
    QCoro::Task<Result<QStringList>> heardStatusCore(QList<MessageHeardStatus> records);
    QCoro::Task<VoidResult> writeMessages(QList<Message> messages);
    QCoro::Task<Result<QHash<QString, UpdateInfo>>> readUpdateInfo(QStringList ids);
    QCoro::Task<VoidResult> catchUp(QList<MessageProjection> untouched);
    void writeThrough(const std::vector<MessageRow>& rows, const QList<Message>& changed);
    Message reconcileWithStored(const UpdateInfo& stored, Message message) const;
    static bool shouldUpdateHeardData(const UpdateInfo& stored, const Message& message);
    static bool sameRow(const std::optional<MessageRow>& stored, const MessageRow& row);

    // Reads.
    QCoro::Task<sqlite::SqlResult<MessageBundle>> readBundle(MessageFilter filter);
    QCoro::Task<sqlite::SqlResult<MessageBundle>> readBundleByIds(QStringList ids,
                                                                  MessageFilter extra);
    QCoro::Task<sqlite::SqlResult<MessageBundle>>
    readBundleInChunks(QStringList keys, MessageFilter filter, RowCompare compare, int chunkSize);
    QCoro::Task<Result<QList<Message>>> readMessages(MessageFilter filter, bool remember);
    QCoro::Task<Result<QList<Message>>> readByIdsCore(QStringList ids, bool remember,
                                                      MessageFilter extra = {});
    // The rows that cannot be read are left out and logged.
    QCoro::Task<QList<Message>> mapBundle(std::shared_ptr<const MessageBundle> bundle) const;
    void fillProjections(const std::vector<MessageRow>& rows);
    void fillRecords(const QList<Message>& messages);
    void putRecord(const QString& id, MessagePtr message);
    void evictRecords();
    bool indexMissed(const MessageProjection& projection) const;
    static QCoro::Task<void> runPrime(std::weak_ptr<LocalMessageDataSourceImpl> weak,
                                      QString conversationId, quint64 ticket);
    void primeInBackground(QCoro::Task<VoidResult> priming);
    void notifyIndexChanged();
    void emptyPeekStructures();
    static QCoro::Task<void> forgetIfEmptied(std::weak_ptr<LocalMessageDataSourceImpl> weak);
    std::shared_ptr<Registry> watchRegistry();
    // Query helpers (local_message_queries.cpp).
    QCoro::Task<VoidResult> primeConversationOf(QString messageId);
    // The bundle loads of `filter` after each change; with `fillIndex` under the fill guard and
    // filling the projection index.
    Stream<sqlite::SqlResult<MessageBundle>> watchBundles(MessageFilter filter, bool fillIndex);
    Stream<Result<QList<MessageListEntry>>> watchEntries(MessageFilter filter);
    Stream<Result<bool>> watchExists(MessageFilter filter);
    // One row of aggregate columns over `filter` ("COUNT(id) AS count, ..."), after each change.
    Stream<sqlite::SqlResult<std::optional<sqlite::Row>>> watchAggregate(QString columns,
                                                                         MessageFilter filter);
    // The "id" column of `statement`, after each change.
    Stream<Result<QStringList>> watchIds(sqlite::BoundStatement statement);

    std::shared_ptr<sqlite::Database> m_database;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    std::shared_ptr<LegacyMessagesStoreCleanup> m_legacyCleanup;
    PendingIdsReader m_pendingIds;
    MessageProjectionIndex m_index;
    // Oldest first.
    std::list<std::pair<QString, MessagePtr>> m_records;
    QHash<QString, std::list<std::pair<QString, MessagePtr>>::iterator> m_recordsById;
    Subject<IndexEvent> m_indexChanges;
    struct Prime
    {
        quint64 ticket = 0;
        Completer<VoidResult> done;
    };
    QHash<QString, Prime> m_primes;
    quint64 m_nextPrimeTicket = 0;
    quint64 m_clearGeneration = 0;
    AsyncMutex m_writes;
    std::shared_ptr<Registry> m_watchRegistry;
    sqlite::DriftPeekFillGuard m_fillGuard;
    Subscription m_rowDeletes;
    Completer<void> m_legacyCarriedOver;
    bool m_cleaned = false;
    bool m_disposed = false;
};

template <typename T>
Stream<T>
LocalMessageDataSourceImpl::watchIndex(std::function<T(const MessageProjectionIndex&)> compute)
{
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    return ondrel::detail::makeStream<T>(
        [weak, compute](const std::shared_ptr<ondrel::detail::Sink<T>>& sink) {
            auto self = weak.lock();
            if (!self) {
                ondrel::detail::completeLater(sink);
                return;
            }
            auto last = std::make_shared<std::optional<T>>();
            std::weak_ptr<ondrel::detail::Sink<T>> weakSink = sink;
            auto recompute = [weak, weakSink, last, compute] {
                auto store = weak.lock();
                auto target = weakSink.lock();
                if (!store || !target || !target->isActive()) {
                    return;
                }
                T value = compute(store->m_index);
                if (*last && **last == value) {
                    return; // an equal value is not passed on
                }
                *last = value;
                target->deliver(value);
            };
            sink->hold(std::make_shared<Subscription>(self->m_indexChanges.stream().listen(
                [recompute](const IndexEvent&) { recompute(); })));
            sqlite::postToThread(QThread::currentThread(), recompute);
        });
}

template <typename T>
Stream<T> LocalMessageDataSourceImpl::watchPrimedIndex(
    QString conversationId, std::function<T(const MessageProjectionIndex&)> compute)
{
    primeInBackground(primeConversationIndex(std::move(conversationId)));
    return watchIndex<T>(std::move(compute));
}

} // namespace ondrel

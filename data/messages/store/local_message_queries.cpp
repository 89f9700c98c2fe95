// The local message store's queries: the ways the application lists, watches, counts and tests
// the stored messages of a conversation, a message, a label, a user, a workspace or the voice
// memos. Each is one filter of message_query_filters.h with an order, a limit and a shape.
#include "data/core/sqlite_error_cause.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_query_filters.h"
#include "data/messages/store/messages_database.h"
#include "domain/core/json_utils.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

namespace mf = message_filters;

QStringList watchedTables()
{
    return {messages_db::messagesTable(), messages_db::labelsTable()};
}

// Counts a read as in flight in the fill guard for as long as it lives.
class QueryRead
{
public:
    explicit QueryRead(sqlite::DriftPeekFillGuard& guard) : m_guard(guard) { guard.beginRead(); }
    ~QueryRead() { m_guard.endRead(); }
    QueryRead(const QueryRead&) = delete;
    QueryRead& operator=(const QueryRead&) = delete;

private:
    sqlite::DriftPeekFillGuard& m_guard;
};

// Each row with its label rows made a list entry, reusing the entry of a row (and labels) that did
// not change since the previous emission.
struct EntryReuseCache
{
    struct Entry
    {
        MessageRow row;
        std::vector<MessageLabelRow> labels;
        MessageListEntry value;
    };
    QHash<QString, Entry> entries;

    QList<MessageListEntry> resolve(const MessageBundle& bundle)
    {
        QHash<QString, std::vector<MessageLabelRow>> grouped;
        for (const MessageLabelRow& label : bundle.labels) {
            grouped[label.messageId].push_back(label);
        }
        QHash<QString, Entry> next;
        QList<MessageListEntry> out;
        out.reserve(qsizetype(bundle.rows.size()));
        for (const MessageRow& row : bundle.rows) {
            const std::vector<MessageLabelRow> labels = grouped.value(row.id);
            auto previous = entries.constFind(row.id);
            MessageListEntry value =
                previous != entries.cend() && previous->row == row && previous->labels == labels
                    ? previous->value
                    : MessageRowMapper::listEntryFromRow(row, labels);
            next.insert(row.id, Entry{row, labels, value});
            out.append(std::move(value));
        }
        entries = std::move(next);
        return out;
    }
};

template <typename T> Result<T> resultOf(const sqlite::SqlResult<T>& read)
{
    if (!read) {
        return failure(ondrelErrorFromSqlite(read.error()));
    }
    return *read;
}

template <typename T>
Stream<Result<std::optional<T>>> firstOrNone(const Stream<Result<QList<T>>>& lists)
{
    return lists.map([](const Result<QList<T>>& list) -> Result<std::optional<T>> {
        if (!list) {
            return failure(list.error());
        }
        return list->isEmpty() ? std::optional<T>() : std::optional<T>(list->front());
    });
}

Result<std::optional<Message>> firstOfList(const Result<QList<Message>>& list)
{
    if (!list) {
        return failure(list.error());
    }
    return list->isEmpty() ? std::optional<Message>() : std::optional<Message>(list->front());
}

// The first live row after `sequence` in the conversation, by sequence.
MessageFilter nextLiveAfter(const QString& conversationId, qint64 sequence)
{
    MessageFilter filter = mf::both(mf::both(mf::inConversation(conversationId), mf::isLive()),
                                    mf::where(QStringLiteral("channel_sequence > ?"), {sequence}));
    return mf::ordered(std::move(filter), mf::bySequence(), 1);
}

MessageFilter byClientId(const QString& clientId)
{
    return mf::ordered(mf::where(QStringLiteral("client_id = ? AND NOT (status = ?)"),
                                 {clientId, QStringLiteral("deleted")}),
                       QStringLiteral("id"), 1);
}

MessageFilter anyOfConversation(const QString& conversationId)
{
    return mf::ordered(mf::inConversation(conversationId), QString(), 1);
}

MessageFilter lastLive(const QString& conversationId)
{
    return mf::ordered(mf::both(mf::inConversation(conversationId), mf::isLive()),
                       mf::bySequenceNewestFirst(), 1);
}

} // namespace

// ---------------------------------------------------------------- shapes

Stream<sqlite::SqlResult<MessageBundle>>
LocalMessageDataSourceImpl::watchBundles(MessageFilter filter, bool fillIndex)
{
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    auto load = [weak, filter, fillIndex]() {
        return [](std::weak_ptr<LocalMessageDataSourceImpl> w, MessageFilter f,
                  bool fill) -> QCoro::Task<sqlite::SqlResult<MessageBundle>> {
            auto self = w.lock();
            if (!self) {
                co_return std::unexpected(
                    sqlite::SqliteError::state(QStringLiteral("The message store is gone")));
            }
            if (!fill) {
                co_return co_await self->readBundle(std::move(f));
            }
            QueryRead guarded(self->m_fillGuard);
            auto bundle = co_await self->readBundle(std::move(f));
            if (bundle) {
                self->fillProjections(bundle->rows);
            }
            co_return bundle;
        }(weak, filter, fillIndex);
    };
    return sqlite::watchDriftTables<MessageBundle>(m_database, watchedTables(), load);
}

Stream<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::watchEntries(MessageFilter filter)
{
    using Event = Result<QList<MessageListEntry>>;
    auto bundles = watchBundles(std::move(filter), true);
    return ondrel::detail::makeStream<Event>(
        [bundles](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            struct State
            {
                std::optional<MessageBundle> previous;
                EntryReuseCache cache;
            };
            auto state = std::make_shared<State>();
            ondrel::detail::pipe(bundles, sink,
                                 [state](ondrel::detail::Sink<Event>& down,
                                         const sqlite::SqlResult<MessageBundle>& loaded) {
                                     if (!loaded) {
                                         down.deliver(
                                             Event(failure(ondrelErrorFromSqlite(loaded.error()))));
                                         return;
                                     }
                                     if (state->previous && *state->previous == *loaded) {
                                         return;
                                     }
                                     state->previous = *loaded;
                                     down.deliver(Event(state->cache.resolve(*loaded)));
                                 });
        });
}

Stream<Result<bool>> LocalMessageDataSourceImpl::watchExists(MessageFilter filter)
{
    filter.orderBy.clear();
    filter.limit = 1;
    const sqlite::BoundStatement statement = mf::select(QStringLiteral("id"), filter);
    std::shared_ptr<sqlite::Database> database = m_database;
    auto load = [database, statement]() {
        return [](std::shared_ptr<sqlite::Database> db,
                  sqlite::BoundStatement s) -> QCoro::Task<sqlite::SqlResult<bool>> {
            auto row = co_await db->selectOne(s.sql, s.values);
            if (!row) {
                co_return std::unexpected(row.error());
            }
            co_return row->has_value();
        }(database, statement);
    };
    return sqlite::watchDriftTables<bool>(m_database, watchedTables(), load)
        .map(&resultOf<bool>)
        .distinct();
}

Stream<sqlite::SqlResult<std::optional<sqlite::Row>>>
LocalMessageDataSourceImpl::watchAggregate(QString columns, MessageFilter filter)
{
    filter.orderBy.clear();
    filter.limit.reset();
    const sqlite::BoundStatement statement = mf::select(columns, filter);
    std::shared_ptr<sqlite::Database> database = m_database;
    auto load = [database, statement]() {
        return database->selectOne(statement.sql, statement.values);
    };
    return sqlite::watchDriftTables<std::optional<sqlite::Row>>(
        m_database, {messages_db::messagesTable()}, load);
}

Stream<Result<QStringList>> LocalMessageDataSourceImpl::watchIds(sqlite::BoundStatement statement)
{
    std::shared_ptr<sqlite::Database> database = m_database;
    auto load = [database, statement]() {
        return [](std::shared_ptr<sqlite::Database> db,
                  sqlite::BoundStatement s) -> QCoro::Task<sqlite::SqlResult<QStringList>> {
            auto rows = co_await db->select(s.sql, s.values);
            if (!rows) {
                co_return std::unexpected(rows.error());
            }
            QStringList ids;
            for (const sqlite::Row& row : *rows) {
                ids.append(row.text(u"id").value_or(QString()));
            }
            co_return ids;
        }(database, statement);
    };
    return sqlite::watchDriftTables<QStringList>(m_database, watchedTables(), load)
        .map(&resultOf<QStringList>)
        .distinct();
}

// ---------------------------------------------------------------- unseen and notified

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchUnseenMessages(QString conversationId, QString currentUserId,
                                                qint64 seenSequence)
{
    return watchMessages(
        mf::ordered(mf::unseen(conversationId, currentUserId, seenSequence), mf::bySequence()));
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::getUnseenMessages(QString conversationId, QString currentUserId,
                                              qint64 seenSequence)
{
    return readMessages(
        mf::ordered(mf::unseen(conversationId, currentUserId, seenSequence), mf::bySequence()),
        false);
}

Stream<Result<UnseenCount>> LocalMessageDataSourceImpl::watchUnseenCount(QString conversationId,
                                                                         QString currentUserId,
                                                                         qint64 seenSequence)
{
    return watchAggregate(QStringLiteral("COUNT(id) AS count, MIN(channel_sequence) AS first_seq"),
                          mf::unseen(conversationId, currentUserId, seenSequence))
        .map([](const sqlite::SqlResult<std::optional<sqlite::Row>>& row) -> Result<UnseenCount> {
            if (!row) {
                return failure(ondrelErrorFromSqlite(row.error()));
            }
            if (!*row) {
                return UnseenCount{};
            }
            return UnseenCount{.count = (*row)->integer(u"count").value_or(0),
                               .firstSeq = (*row)->integer(u"first_seq")};
        })
        .distinct();
}

QCoro::Task<Result<qint64>>
LocalMessageDataSourceImpl::getNotifiedCount(std::optional<QString> conversationId)
{
    auto self = shared_from_this();
    const sqlite::BoundStatement statement =
        mf::select(QStringLiteral("COUNT(id) AS count"), mf::notified(conversationId));
    auto row = co_await m_database->selectOne(statement.sql, statement.values);
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"count").value_or(0) : 0;
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readAllNotified(std::optional<QString> conversationId)
{
    return readMessages(mf::notified(conversationId), false);
}

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchAllNotified(std::optional<QString> conversationId)
{
    return watchMessages(mf::notified(conversationId));
}

Stream<Result<QStringList>> LocalMessageDataSourceImpl::watchAllNotifiedIds()
{
    return watchIds(sqlite::BoundStatement{
        QStringLiteral("SELECT id FROM messages WHERE notify = 1 ORDER BY message_ts DESC LIMIT ?"),
        {200}});
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::getNotifiedMessagesUpToSequence(QString conversationId,
                                                            QString currentUserId, qint64 sequence)
{
    MessageFilter filter =
        mf::both(mf::both(mf::inConversation(conversationId), mf::isLive()), mf::notifies());
    filter =
        mf::both(std::move(filter), mf::where(QStringLiteral("channel_sequence <= ?"), {sequence}));
    return readMessages(mf::both(std::move(filter), mf::notCreatedBy(currentUserId)), false);
}

// ---------------------------------------------------------------- discussions and labels

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchDiscussionMessages(QString messageId)
{
    return watchMessages(mf::discussion(messageId));
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readDiscussionMessages(QString messageId)
{
    return readMessages(mf::discussion(messageId), false);
}

QCoro::Task<Result<QList<Message>>> LocalMessageDataSourceImpl::readReplies(QString messageId)
{
    return readMessages(
        mf::where(QStringLiteral("parent_message_id = ? AND NOT (id = ?)"), {messageId, messageId}),
        false);
}

Stream<Result<QList<MessagePtr>>> LocalMessageDataSourceImpl::watchByLabels(QStringList labelIds,
                                                                            bool onlyNotified)
{
    if (labelIds.isEmpty()) {
        Result<QList<MessagePtr>> none = QList<MessagePtr>();
        return mf::onlyValue(none);
    }
    MessageFilter filter = mf::hasAnyLabel(labelIds);
    if (onlyNotified) {
        filter = mf::both(std::move(filter), mf::notifies());
    }
    return watchMessages(mf::ordered(std::move(filter), mf::oldestUpdateFirst()));
}

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchLabelMessages(QString conversationId, QString labelId)
{
    MessageFilter filter = mf::both(mf::both(mf::inConversation(conversationId), mf::isLive()),
                                    mf::hasAnyLabel({labelId}));
    return watchMessages(mf::ordered(std::move(filter), mf::bySequence()));
}

Stream<Result<QStringList>> LocalMessageDataSourceImpl::watchLabelMessageIds(QString conversationId,
                                                                             QString labelId)
{
    return watchIds(sqlite::BoundStatement{
        QStringLiteral("SELECT m.id AS id FROM messages m WHERE m.conversation_id = ? AND "
                       "m.status NOT IN (?, ?) AND EXISTS (SELECT 1 FROM message_labels l WHERE "
                       "l.message_id = m.id AND l.label_id = ?) ORDER BY m.channel_sequence ASC"),
        {conversationId, QStringLiteral("deleted"), QStringLiteral("canceled"), labelId}});
}

// ---------------------------------------------------------------- last, next, sequences

Stream<Result<std::optional<MessagePtr>>>
LocalMessageDataSourceImpl::watchLastMessage(QString conversationId)
{
    return firstOrNone<MessagePtr>(watchMessages(lastLive(conversationId)));
}

QCoro::Task<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::readLast(QString conversationId)
{
    auto self = shared_from_this();
    MessageFilter filter = lastLive(conversationId);
    auto read = co_await readMessages(std::move(filter), true);
    co_return firstOfList(read);
}

QCoro::Task<Result<std::optional<DateTime>>>
LocalMessageDataSourceImpl::readLastMessageDate(QString conversationId)
{
    auto self = shared_from_this();
    const sqlite::BoundStatement statement =
        mf::select(QStringLiteral("message_ts"), lastLive(conversationId));
    auto row = co_await m_database->selectOne(statement.sql, statement.values);
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    if (!*row) {
        co_return std::optional<DateTime>();
    }
    const std::optional<qint64> ms = (*row)->integer(u"message_ts");
    if (!ms) {
        co_return std::optional<DateTime>();
    }
    co_return std::optional<DateTime>(DateTime::fromMillisecondsSinceEpoch(*ms, false));
}

Stream<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::watchNextMessage(QString messageId)
{
    using Loaded = Result<QList<Message>>;
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    auto load = [weak, messageId]() {
        return [](std::weak_ptr<LocalMessageDataSourceImpl> w,
                  QString id) -> QCoro::Task<sqlite::SqlResult<Loaded>> {
            auto self = w.lock();
            if (!self) {
                co_return Loaded(
                    failure(OndrelError{.message = QStringLiteral("The message store is gone")}));
            }
            auto message = co_await self->read(id);
            if (!message) {
                co_return Loaded(failure(message.error()));
            }
            if (!*message || !(*message)->conversationId || (*message)->conversationId->isEmpty()) {
                co_return Loaded(QList<Message>());
            }
            MessageFilter filter =
                nextLiveAfter(*(*message)->conversationId, (*message)->channelSequence);
            co_return co_await self->readMessages(std::move(filter), false);
        }(weak, messageId);
    };
    return sqlite::watchDriftTables<Loaded>(m_database, watchedTables(), load)
        .map([](const sqlite::SqlResult<Loaded>& loaded) -> Loaded {
            return loaded ? *loaded : Loaded(failure(ondrelErrorFromSqlite(loaded.error())));
        })
        .distinct()
        .map(&firstOfList);
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::getNextLiveMessages(QString conversationId, qint64 afterSequence,
                                                int limit)
{
    MessageFilter filter =
        mf::both(mf::both(mf::inConversation(conversationId), mf::isLive()),
                 mf::where(QStringLiteral("channel_sequence > ?"), {afterSequence}));
    return readMessages(mf::ordered(std::move(filter), mf::bySequence(), limit), false);
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::getMessagesAfter(QString conversationId, qint64 fromSequence,
                                             qint64 count)
{
    MessageFilter filter =
        mf::both(mf::inConversation(conversationId),
                 mf::where(QStringLiteral("channel_sequence >= ? AND channel_sequence < ?"),
                           {fromSequence, fromSequence + count}));
    return readMessages(mf::ordered(std::move(filter), mf::bySequence()), false);
}

Stream<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::watchBySequence(QString conversationId, qint64 sequence)
{
    const QString c = conversationId;
    Stream<std::optional<QString>> occupant = watchPrimedIndex<std::optional<QString>>(
        std::move(conversationId), [c, sequence](const MessageProjectionIndex& index) {
            return index.resolveSlotId(c, sequence);
        });
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    return occupant.switchMap(
        [weak](const std::optional<QString>& id) -> Stream<Result<std::optional<Message>>> {
            auto self = weak.lock();
            if (!id || !self) {
                Result<std::optional<Message>> none = std::optional<Message>();
                return mf::onlyValue(none);
            }
            return self->watchById(*id);
        });
}

// ---------------------------------------------------------------- conversations

Stream<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::watchConversationMessageList(QString conversationId)
{
    return watchEntries(mf::inConversation(conversationId));
}

QCoro::Task<Result<bool>>
LocalMessageDataSourceImpl::conversationHasMessages(QString conversationId)
{
    auto self = shared_from_this();
    const sqlite::BoundStatement statement =
        mf::select(QStringLiteral("id"), anyOfConversation(conversationId));
    auto row = co_await m_database->selectOne(statement.sql, statement.values);
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return row->has_value();
}

Stream<Result<QList<Attachment>>>
LocalMessageDataSourceImpl::watchConversationAttachments(QString conversationId)
{
    using Event = Result<QList<Attachment>>;
    MessageFilter filter =
        mf::ordered(mf::both(mf::both(mf::inConversation(conversationId), mf::isLive()),
                             mf::where(QStringLiteral("has_attachments = ?"), {qint64(1)})),
                    QStringLiteral("channel_sequence DESC, message_ts DESC"));
    // Neither under the fill guard nor filling the index: only the attachments are wanted.
    return watchBundles(std::move(filter), false)
        .map(&resultOf<MessageBundle>)
        .distinct()
        .map([](const Result<MessageBundle>& bundle) -> Event {
            if (!bundle) {
                return failure(bundle.error());
            }
            QList<Attachment> attachments;
            for (const MessageRow& row : bundle->rows) {
                if (!row.attachmentsJson) {
                    continue;
                }
                Result<QList<Attachment>> read = MessageRowMapper::attachmentsFromRow(row);
                if (!read) {
                    return failure(read.error());
                }
                attachments.append(*read);
            }
            return attachments;
        });
}

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchMessagesWithNotes(std::optional<QString> conversationId,
                                                   std::optional<QString> workspaceId)
{
    MessageFilter filter =
        mf::both(mf::isLive(),
                 mf::where(QStringLiteral("notes IS NOT NULL AND NOT (notes = ?)"), {QString()}));
    if (conversationId && !conversationId->isEmpty()) {
        filter = mf::both(std::move(filter), mf::inConversation(*conversationId));
    } else if (workspaceId && !workspaceId->isEmpty()) {
        filter = mf::both(std::move(filter),
                          mf::where(QStringLiteral("workspace_id = ?"), {*workspaceId}));
    }
    return watchMessages(mf::ordered(std::move(filter), mf::newestFirst()));
}

Stream<Result<QList<MessagePtr>>> LocalMessageDataSourceImpl::watchByWorkspace(QString workspaceId)
{
    return watchMessages(mf::ordered(
        mf::both(mf::where(QStringLiteral("workspace_id = ?"), {workspaceId}), mf::notifies()),
        mf::newestFirst()));
}

// ---------------------------------------------------------------- voice memos and users

Stream<Result<bool>> LocalMessageDataSourceImpl::firstVoiceMemoRecorded()
{
    return watchExists(mf::both(mf::isLive(), mf::isVoiceMemo()));
}

Stream<Result<QList<MessagePtr>>> LocalMessageDataSourceImpl::watchAllVoiceMemos()
{
    return watchMessages(mf::ordered(mf::both(mf::isLive(), mf::isVoiceMemo()), mf::newestFirst()));
}

Stream<Result<qint64>> LocalMessageDataSourceImpl::watchAllVoiceMemosCount()
{
    return watchAggregate(QStringLiteral("COUNT(id) AS count"),
                          mf::both(mf::isLive(), mf::isVoiceMemo()))
        .map([](const sqlite::SqlResult<std::optional<sqlite::Row>>& row) -> Result<qint64> {
            if (!row) {
                return failure(ondrelErrorFromSqlite(row.error()));
            }
            return *row ? (*row)->integer(u"count").value_or(0) : 0;
        })
        .distinct();
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readVoiceMemosWithFilters(std::optional<QString> creatorId,
                                                      DateTime since)
{
    MessageFilter filter =
        mf::both(mf::both(mf::isLive(), mf::isVoiceMemo()),
                 mf::where(QStringLiteral("message_ts >= ?"), {since.millisecondsSinceEpoch()}));
    if (creatorId) {
        filter =
            mf::both(std::move(filter), mf::where(QStringLiteral("creator_id = ?"), {*creatorId}));
    }
    return readMessages(mf::ordered(std::move(filter), mf::newestFirst()), false);
}

Stream<Result<std::optional<MessagePtr>>>
LocalMessageDataSourceImpl::watchVoiceMemoBySourceId(QString sourceMessageId)
{
    MessageFilter filter =
        mf::both(mf::both(mf::isLive(), mf::isVoiceMemo()),
                 mf::where(QStringLiteral("source_message_id = ?"), {sourceMessageId}));
    return firstOrNone<MessagePtr>(
        watchMessages(mf::ordered(std::move(filter), QStringLiteral("id"), 1)));
}

Stream<Result<bool>> LocalMessageDataSourceImpl::hasOwnMessages(QString userId)
{
    return watchExists(
        mf::both(mf::isLive(), mf::where(QStringLiteral("creator_id = ?"), {userId})));
}

Stream<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::watchRecentMessagesByUser(QString userId, std::optional<int> limit)
{
    return watchEntries(
        mf::ordered(mf::both(mf::isLive(), mf::where(QStringLiteral("creator_id = ?"), {userId})),
                    mf::newestFirst(), limit));
}

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchMessagesForVoiceCloning(QString userId)
{
    MessageFilter filter =
        mf::both(mf::both(mf::isLive(), mf::where(QStringLiteral("creator_id = ?"), {userId})),
                 mf::where(QStringLiteral("duration_ms >= ? AND duration_ms <= ? AND "
                                          "is_text_message = ?"),
                           {qint64(30000), qint64(180000), qint64(0)}));
    return watchMessages(mf::ordered(std::move(filter), mf::oldestUpdateFirst(), 5));
}

Stream<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::watchInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    return watchEntries(mf::inProgress(excludedCreatorId));
}

QCoro::Task<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::readInProgressMessageList(std::optional<QString> excludedCreatorId)
{
    auto self = shared_from_this();
    sqlite::SqlResult<MessageBundle> bundle;
    {
        QueryRead guarded(m_fillGuard);
        bundle = co_await readBundle(mf::inProgress(excludedCreatorId));
        if (bundle) {
            fillProjections(bundle->rows);
        }
    }
    if (!bundle) {
        co_return failure(ondrelErrorFromSqlite(bundle.error()));
    }
    EntryReuseCache entries;
    co_return entries.resolve(*bundle);
}

QCoro::Task<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::readByClientId(QString clientId)
{
    if (clientId.isEmpty()) {
        co_return std::optional<Message>();
    }
    auto self = shared_from_this();
    MessageFilter filter = byClientId(clientId);
    auto read = co_await readMessages(std::move(filter), true);
    co_return firstOfList(read);
}

} // namespace ondrel

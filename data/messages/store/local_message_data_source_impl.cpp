#include "data/messages/store/local_message_data_source_impl.h"

#include "data/core/sqlite_error_cause.h"
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/messages/store/message_store_sql.h"
#include "data/messages/store/messages_database.h"
#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using message_store_sql::textValues;
using sqlite::beforeInSqliteOrder;
using sqlite::BoundStatement;
using sqlite::SqlResult;
using sqlite::SqlValue;

// Whether the rows of `filter` come in id order alone and all of them: such rows are sorted in
// memory, as sorting them in SQL copies every selected row, documents included, into a temporary
// b-tree first.
bool sortedByIdInMemory(const MessageFilter& filter)
{
    return filter.orderBy.isEmpty() && !filter.limit;
}

// "SELECT <columns> FROM messages WHERE ... ORDER BY ... LIMIT ?" with its values; without
// ORDER BY when the caller sorts (`sortedByIdInMemory`).
BoundStatement rowsStatement(const MessageFilter& filter, const QString& columns)
{
    BoundStatement statement{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM messages"),
                             filter.values};
    if (!filter.where.isEmpty()) {
        statement.sql += QStringLiteral(" WHERE ") + filter.where;
    }
    if (!sortedByIdInMemory(filter)) {
        statement.sql += QStringLiteral(" ORDER BY ") +
                         (filter.orderBy.isEmpty() ? QStringLiteral("id") : filter.orderBy);
    }
    if (filter.limit) {
        statement.sql += QStringLiteral(" LIMIT ?");
        statement.values.emplace_back(*filter.limit);
    }
    return statement;
}

// The label rows of the messages `rowsStatement` selects, in one statement (the ids are not
// bound again).
BoundStatement labelsOfStatement(const MessageFilter& filter)
{
    BoundStatement ids = rowsStatement(filter, QStringLiteral("id"));
    return BoundStatement{QStringLiteral("SELECT message_id, label_id, position FROM "
                                         "message_labels WHERE message_id IN (") +
                              ids.sql + QStringLiteral(") ORDER BY message_id, position"),
                          std::move(ids.values)};
}

BoundStatement labelsOfIds(const QStringList& ids)
{
    BoundStatement statement{QStringLiteral("SELECT message_id, label_id, position FROM "
                                            "message_labels WHERE message_id IN (") +
                                 sqlite::placeholderList(ids.size()) +
                                 QStringLiteral(") ORDER BY message_id, position"),
                             {}};
    statement.values = textValues(ids);
    return statement;
}

MessageFilter andWhere(MessageFilter filter, const QString& condition,
                       const std::vector<SqlValue>& values)
{
    filter.where = filter.where.isEmpty()
                       ? condition
                       : QStringLiteral("(") + filter.where + QStringLiteral(") AND ") + condition;
    filter.values.insert(filter.values.end(), values.begin(), values.end());
    return filter;
}

MessageFilter idsIn(const QStringList& ids, MessageFilter extra)
{
    return andWhere(std::move(extra),
                    QStringLiteral("id IN (") + sqlite::placeholderList(ids.size()) +
                        QStringLiteral(")"),
                    textValues(ids));
}

SqlResult<std::vector<MessageRow>> messageRowsOf(const sqlite::Rows& rows)
{
    std::vector<MessageRow> out;
    out.reserve(rows.size());
    for (const sqlite::Row& row : rows) {
        auto read = MessageRow::fromSqlRow(row);
        if (!read) {
            return std::unexpected(read.error());
        }
        out.push_back(std::move(*read));
    }
    return out;
}

std::vector<MessageLabelRow> labelRowsOf(const sqlite::Rows& rows)
{
    std::vector<MessageLabelRow> out;
    out.reserve(rows.size());
    for (const sqlite::Row& row : rows) {
        out.push_back(MessageLabelRow{.messageId = row.value(0).toText().value_or(QString()),
                                      .labelId = row.value(1).toText().value_or(QString()),
                                      .position = row.value(2).toInteger().value_or(0)});
    }
    return out;
}

// The label rows grouped by message id.
QHash<QString, std::vector<MessageLabelRow>> labelsById(const std::vector<MessageLabelRow>& labels)
{
    QHash<QString, std::vector<MessageLabelRow>> grouped;
    for (const MessageLabelRow& label : labels) {
        grouped[label.messageId].push_back(label);
    }
    return grouped;
}

void sortLabels(std::vector<MessageLabelRow>& labels)
{
    std::stable_sort(
        labels.begin(), labels.end(), [](const MessageLabelRow& a, const MessageLabelRow& b) {
            return a.messageId != b.messageId ? beforeInSqliteOrder(a.messageId, b.messageId)
                                              : a.position < b.position;
        });
}

// Ids are unique: the order is the one "ORDER BY id" gives.
void sortRowsById(std::vector<MessageRow>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const MessageRow& a, const MessageRow& b) {
        return beforeInSqliteOrder(a.id, b.id);
    });
}

// The watch-by-id row: the message's columns, then its label ids as a JSON array in position
// order, so a label change is a change of the row the registry compares on the worker.
QString watchedRowsSelect()
{
    return QStringLiteral("SELECT ") + MessageRow::selectColumns() +
           QStringLiteral(", (SELECT json_group_array(label_id) FROM (SELECT label_id FROM "
                          "message_labels WHERE message_id = messages.id ORDER BY position)) "
                          "AS label_ids FROM messages ");
}

BoundStatement watchedRowsStatement(const QStringList& ids)
{
    return BoundStatement{watchedRowsSelect() + QStringLiteral("WHERE id IN (") +
                              sqlite::placeholderList(ids.size()) + QStringLiteral(")"),
                          textValues(ids)};
}

// The watched rows from `first` to `last` in id order: a conversation's messages lie close
// together, so a pass over many of them walks the id index once.
BoundStatement watchedRangeStatement(const QString& first, const QString& last)
{
    return BoundStatement{watchedRowsSelect() +
                              QStringLiteral("WHERE id >= ? AND id <= ? ORDER BY id"),
                          {first, last}};
}

SqlResult<std::vector<MessageLabelRow>> watchedLabels(const sqlite::Row& row, const QString& id)
{
    std::vector<MessageLabelRow> labels;
    const auto text = row.value(MessageRow::kColumnCount).toText();
    if (!text) {
        return labels;
    }
    auto parsed = json::parse(text->toUtf8());
    if (!parsed || !parsed->is_array()) {
        return std::unexpected(sqlite::SqliteError::mapping(QStringLiteral("label ids of ") + id));
    }
    for (const auto& item : *parsed) {
        if (item.is_string()) {
            labels.push_back(MessageLabelRow{.messageId = id,
                                             .labelId = json::toQString(item),
                                             .position = qint64(labels.size())});
        }
    }
    return labels;
}

// Each row of `bundle` with its label rows mapped to a message, reusing the message of a row
// (and labels) that did not change since the previous emission.
struct RowReuseCache
{
    struct Entry
    {
        MessageRow row;
        std::vector<MessageLabelRow> labels;
        MessagePtr value;
    };
    QHash<QString, Entry> entries;

    QList<MessagePtr> resolve(const MessageBundle& bundle, OndrelLogger& logger)
    {
        const auto grouped = labelsById(bundle.labels);
        static const std::vector<MessageLabelRow> none;
        QHash<QString, Entry> next;
        next.reserve(qsizetype(bundle.rows.size()));
        QList<MessagePtr> out;
        out.reserve(qsizetype(bundle.rows.size()));
        for (const MessageRow& row : bundle.rows) {
            auto group = grouped.constFind(row.id);
            const std::vector<MessageLabelRow>& labels = group == grouped.cend() ? none : *group;
            auto previous = entries.find(row.id);
            MessagePtr value;
            if (previous != entries.end() && previous->row == row && previous->labels == labels) {
                value = previous->value;
            } else {
                Result<Message> mapped = MessageRowMapper::fromRow(row, labels);
                if (!mapped) {
                    logger.w(QStringLiteral("Leaving out a stored message that cannot be read: ") +
                                 row.id,
                             {.ex = mapped.error()});
                    continue;
                }
                value = std::make_shared<const Message>(std::move(*mapped));
            }
            next.insert(row.id, Entry{row, labels, value});
            out.append(std::move(value));
        }
        entries = std::move(next);
        return out;
    }
};

using LabelGroups = QHash<QString, std::vector<MessageLabelRow>>;

// Up to this many rows are mapped on the loop at once.
constexpr std::size_t kRowsMappedOnTheLoop = 256;

// Rows [from, to) of a bundle mapped to messages, with the rows that cannot be read. Pure: runs
// on any thread.
struct MappedRows
{
    std::vector<Message> messages;
    std::vector<std::pair<QString, OndrelError>> failures;
};

MappedRows mapRows(const MessageBundle& bundle, const LabelGroups& grouped, std::size_t from,
                   std::size_t to)
{
    static const std::vector<MessageLabelRow> none;
    MappedRows mapped;
    mapped.messages.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
        const MessageRow& row = bundle.rows[i];
        auto labels = grouped.constFind(row.id);
        Result<Message> message =
            MessageRowMapper::fromRow(row, labels == grouped.cend() ? none : *labels);
        if (message) {
            mapped.messages.push_back(std::move(*message));
        } else {
            mapped.failures.emplace_back(row.id, std::move(message.error()));
        }
    }
    return mapped;
}

// Counts a read as in flight in the fill guard for as long as it lives.
class GuardedRead
{
public:
    explicit GuardedRead(sqlite::DriftPeekFillGuard& guard) : m_guard(guard) { guard.beginRead(); }
    ~GuardedRead() { m_guard.endRead(); }
    GuardedRead(const GuardedRead&) = delete;
    GuardedRead& operator=(const GuardedRead&) = delete;

private:
    sqlite::DriftPeekFillGuard& m_guard;
};

sqlite::SqliteError storeClosed()
{
    return sqlite::SqliteError::state(QStringLiteral("The message store is gone"));
}

} // namespace

MessageFilter MessageFilter::withId(const QString& id)
{
    return MessageFilter{
        .where = QStringLiteral("id = ?"), .values = {id}, .orderBy = {}, .limit = {}};
}

MessageFilter MessageFilter::inConversation(const QString& conversationId)
{
    return MessageFilter{.where = QStringLiteral("conversation_id = ?"),
                         .values = {conversationId},
                         .orderBy = QStringLiteral("channel_sequence, message_ts, id"),
                         .limit = {}};
}

std::shared_ptr<LocalMessageDataSourceImpl> LocalMessageDataSourceImpl::create(Deps deps,
                                                                               Clock& clock)
{
    auto store = std::make_shared<LocalMessageDataSourceImpl>(Passkey{}, std::move(deps), clock);
    store->start();
    return store;
}

LocalMessageDataSourceImpl::LocalMessageDataSourceImpl(Passkey, Deps deps, Clock& clock)
    : m_database(std::move(deps.database)), m_clock(clock),
      m_logger(deps.logger
                   ? std::move(deps.logger)
                   : LoggerFactory::getLogger(QStringLiteral("LocalMessageDataSourceImpl"))),
      m_legacyCleanup(std::make_shared<LegacyMessagesStoreCleanup>(
          std::move(deps.legacyDatabase), std::move(deps.documentCursors))),
      m_pendingIds(std::move(deps.pendingIds))
{}

LocalMessageDataSourceImpl::~LocalMessageDataSourceImpl() = default;

void LocalMessageDataSourceImpl::start()
{
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    runDetached(retireLegacy(weak), QStringLiteral("messages_table_v2 retirement"));
    m_rowDeletes =
        m_database->tableUpdates({messages_db::messagesTable()}, false)
            .listen([weak](const sqlite::TableUpdates& updates) {
                const bool deleted =
                    std::any_of(updates.begin(), updates.end(), [](const sqlite::TableUpdate& u) {
                        return u.table == messages_db::messagesTable() &&
                               sqlite::hasKind(u.kind, sqlite::UpdateKind::Delete);
                    });
                if (deleted) {
                    runDetached(forgetIfEmptied(weak), QStringLiteral("messages emptiness check"));
                }
            });
}

QCoro::Task<void>
LocalMessageDataSourceImpl::retireLegacy(std::weak_ptr<LocalMessageDataSourceImpl> weak)
{
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    std::shared_ptr<LegacyMessagesStoreCleanup> cleanup = self->m_legacyCleanup;
    LegacyMessagesStoreCleanup::CarryOver carryOver;
    if (self->m_pendingIds) {
        carryOver.pendingIds = self->m_pendingIds;
    } else {
        carryOver.pendingIds = []() -> QCoro::Task<Result<QSet<QString>>> {
            co_return QSet<QString>();
        };
    }
    carryOver.writeRecords = [weak](std::vector<docstore::Record> records) {
        return carryOverRecords(weak, std::move(records));
    };
    Completer<void> done = self->m_legacyCarriedOver;
    self.reset(); // the retirement must not keep the store alive
    co_await cleanup->run(std::move(carryOver));
    done.complete();
}

QCoro::Task<VoidResult>
LocalMessageDataSourceImpl::carryOverRecords(std::weak_ptr<LocalMessageDataSourceImpl> weak,
                                             std::vector<docstore::Record> records)
{
    auto self = weak.lock();
    if (!self) {
        co_return OndrelError{.message = QStringLiteral("The message store is gone")};
    }
    QList<Message> messages;
    for (const docstore::Record& record : records) {
        Result<Message> message = SembastMessageMapper::mapFromJson(record.json());
        if (!message) {
            // An unreadable placeholder would block the retirement at every launch.
            self->m_logger->w(QStringLiteral("Leaving out an old message record that cannot be "
                                             "read: ") +
                                  record.key,
                              {.ex = message.error()});
            continue;
        }
        messages.append(std::move(*message));
    }
    auto lock = co_await self->m_writes.lock();
    if (self->m_cleaned || messages.isEmpty()) {
        co_return std::nullopt; // wiped meanwhile: nothing of the old store comes back
    }
    co_return co_await self->upsertCore(std::move(messages), true, false);
}

QCoro::Task<void> LocalMessageDataSourceImpl::dispose()
{
    auto self = shared_from_this();
    m_rowDeletes.cancel();
    // Every write queued before this point finishes before the caller closes the database.
    auto lock = co_await m_writes.lock();
    m_disposed = true;
    m_indexChanges.close();
}

// ---------------------------------------------------------------- reads

QCoro::Task<SqlResult<MessageBundle>> LocalMessageDataSourceImpl::readBundle(MessageFilter filter)
{
    std::vector<BoundStatement> statements{rowsStatement(filter, MessageRow::selectColumns()),
                                           labelsOfStatement(filter)};
    auto batch = co_await m_database->selectBatch(std::move(statements));
    if (!batch) {
        co_return std::unexpected(batch.error());
    }
    auto rows = messageRowsOf((*batch)[0]);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    if (sortedByIdInMemory(filter)) {
        sortRowsById(*rows);
    }
    MessageBundle bundle{std::move(*rows), {}};
    if (!bundle.rows.empty()) {
        bundle.labels = labelRowsOf((*batch)[1]);
    }
    co_return bundle;
}

QCoro::Task<SqlResult<MessageBundle>>
LocalMessageDataSourceImpl::readBundleByIds(QStringList ids, MessageFilter extra)
{
    // The filter's own values count against the 500 of a statement.
    const int sliceSize = std::max(1, kMaxIdsPerStatement - int(extra.values.size()));
    std::vector<BoundStatement> statements;
    for (qsizetype start = 0; start < ids.size(); start += sliceSize) {
        const QStringList slice = ids.mid(start, sliceSize);
        statements.push_back(rowsStatement(idsIn(slice, extra), MessageRow::selectColumns()));
        statements.push_back(extra.where.isEmpty() ? labelsOfIds(slice)
                                                   : labelsOfStatement(idsIn(slice, extra)));
    }
    if (statements.empty()) {
        co_return MessageBundle{};
    }
    auto batch = co_await m_database->selectBatch(std::move(statements));
    if (!batch) {
        co_return std::unexpected(batch.error());
    }
    MessageBundle bundle;
    QSet<QString> seen; // an id repeated in two slices is read twice, kept once
    for (std::size_t i = 0; i + 1 < batch->size(); i += 2) {
        auto rows = messageRowsOf((*batch)[i]);
        if (!rows) {
            co_return std::unexpected(rows.error());
        }
        for (MessageRow& row : *rows) {
            if (!seen.contains(row.id)) {
                seen.insert(row.id);
                bundle.rows.push_back(std::move(row));
            }
        }
        std::vector<MessageLabelRow> labels = labelRowsOf((*batch)[i + 1]);
        bundle.labels.insert(bundle.labels.end(), labels.begin(), labels.end());
    }
    sortLabels(bundle.labels);
    bundle.labels.erase(std::unique(bundle.labels.begin(), bundle.labels.end()),
                        bundle.labels.end());
    co_return bundle;
}

QCoro::Task<SqlResult<MessageBundle>>
LocalMessageDataSourceImpl::readBundleInChunks(QStringList keys, MessageFilter filter,
                                               RowCompare compare, int chunkSize)
{
    keys.removeDuplicates();
    std::vector<BoundStatement> statements;
    for (qsizetype start = 0; start < keys.size(); start += chunkSize) {
        const QStringList chunk = keys.mid(start, chunkSize);
        const std::vector<SqlValue> values = textValues(chunk);
        statements.push_back(
            rowsStatement(andWhere(filter,
                                   QStringLiteral("conversation_id IN (") +
                                       sqlite::placeholderList(chunk.size()) + QStringLiteral(")"),
                                   values),
                          MessageRow::selectColumns()));
    }
    const std::optional<int> limit = filter.limit;
    const bool sortedById = sortedByIdInMemory(filter);
    auto job = m_database->run<MessageBundle>(
        [statements = std::move(statements), compare, limit,
         sortedById](sqlite::Connection& connection) -> SqlResult<MessageBundle> {
            return connection.readTransaction([&]() -> SqlResult<MessageBundle> {
                std::vector<MessageRow> rows;
                QHash<QString, std::size_t> placeOf;
                for (const BoundStatement& statement : statements) {
                    auto read = connection.select(statement.sql, statement.values);
                    if (!read) {
                        return std::unexpected(read.error());
                    }
                    auto chunk = messageRowsOf(*read);
                    if (!chunk) {
                        return std::unexpected(chunk.error());
                    }
                    for (MessageRow& row : *chunk) {
                        if (auto at = placeOf.constFind(row.id); at != placeOf.cend()) {
                            rows[*at] = std::move(row);
                        } else {
                            placeOf.insert(row.id, rows.size());
                            rows.push_back(std::move(row));
                        }
                    }
                }
                if (rows.empty()) {
                    return MessageBundle{};
                }
                if (sortedById) {
                    sortRowsById(rows);
                }
                if (compare) {
                    std::stable_sort(rows.begin(), rows.end(), compare);
                }
                if (limit && std::size_t(*limit) < rows.size()) {
                    rows.resize(std::size_t(*limit));
                }
                MessageBundle bundle{std::move(rows), {}};
                QStringList ids;
                for (const MessageRow& row : bundle.rows) {
                    ids.append(row.id);
                }
                for (qsizetype start = 0; start < ids.size(); start += kMaxIdsPerStatement) {
                    BoundStatement labels = labelsOfIds(ids.mid(start, kMaxIdsPerStatement));
                    auto read = connection.select(labels.sql, labels.values);
                    if (!read) {
                        return std::unexpected(read.error());
                    }
                    auto part = labelRowsOf(*read);
                    bundle.labels.insert(bundle.labels.end(), part.begin(), part.end());
                }
                sortLabels(bundle.labels);
                return bundle;
            });
        });
    co_return co_await job;
}

QCoro::Task<QList<Message>>
LocalMessageDataSourceImpl::mapBundle(std::shared_ptr<const MessageBundle> bundle) const
{
    auto grouped = std::make_shared<const LabelGroups>(labelsById(bundle->labels));
    const std::size_t count = bundle->rows.size();
    std::vector<MappedRows> slices;
    if (count <= kRowsMappedOnTheLoop) {
        slices.push_back(mapRows(*bundle, *grouped, 0, count));
    } else {
        // Thousands of documents take many frames to read: they are read in slices on the
        // thread pool, the loop staying free meanwhile.
        const std::size_t sliceCount =
            std::clamp<std::size_t>(std::size_t(QThreadPool::globalInstance()->maxThreadCount()), 1,
                                    count / kRowsMappedOnTheLoop);
        std::vector<QCoro::Task<MappedRows>> jobs;
        jobs.reserve(sliceCount);
        for (std::size_t i = 0; i < sliceCount; ++i) {
            const std::size_t from = count * i / sliceCount;
            const std::size_t to = count * (i + 1) / sliceCount;
            jobs.push_back(runBlocking(
                [bundle, grouped, from, to] { return mapRows(*bundle, *grouped, from, to); }));
        }
        for (QCoro::Task<MappedRows>& job : jobs) {
            slices.push_back(co_await std::move(job));
        }
    }
    QList<Message> messages;
    messages.reserve(qsizetype(count));
    for (MappedRows& slice : slices) {
        for (const auto& [id, error] : slice.failures) {
            m_logger->w(QStringLiteral("Leaving out a stored message that cannot be read: ") + id,
                        {.ex = error});
        }
        for (Message& message : slice.messages) {
            messages.append(std::move(message));
        }
    }
    co_return messages;
}

QCoro::Task<Result<QList<Message>>> LocalMessageDataSourceImpl::readMessages(MessageFilter filter,
                                                                             bool remember)
{
    auto self = shared_from_this();
    GuardedRead guarded(m_fillGuard);
    auto bundle = co_await readBundle(std::move(filter));
    if (!bundle) {
        co_return failure(ondrelErrorFromSqlite(bundle.error()));
    }
    auto mapped = std::make_shared<const MessageBundle>(std::move(*bundle));
    QList<Message> messages = co_await mapBundle(mapped);
    fillProjections(mapped->rows);
    if (remember) {
        fillRecords(messages);
    }
    co_return messages;
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readByIdsCore(QStringList ids, bool remember, MessageFilter extra)
{
    if (ids.isEmpty()) {
        co_return QList<Message>();
    }
    auto self = shared_from_this();
    GuardedRead guarded(m_fillGuard);
    auto bundle = co_await readBundleByIds(ids, std::move(extra));
    if (!bundle) {
        co_return failure(ondrelErrorFromSqlite(bundle.error()));
    }
    auto mapped = std::make_shared<const MessageBundle>(std::move(*bundle));
    const QList<Message> read = co_await mapBundle(mapped);
    fillProjections(mapped->rows);
    if (remember) {
        fillRecords(read);
    }
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < read.size(); ++i) {
        byId.insert(read[i].messageId, i);
    }
    QList<Message> answer;
    answer.reserve(ids.size());
    for (const QString& id : ids) {
        if (auto at = byId.constFind(id); at != byId.cend()) {
            answer.append(read[*at]);
        }
    }
    co_return answer;
}

QCoro::Task<Result<std::optional<Message>>> LocalMessageDataSourceImpl::read(QString id)
{
    auto self = shared_from_this();
    co_await legacyCarriedOver();
    MessageFilter filter = MessageFilter::withId(id);
    auto read = co_await readMessages(std::move(filter), true);
    if (!read) {
        co_return failure(read.error());
    }
    co_return read->isEmpty() ? std::nullopt : std::optional(read->front());
}

QCoro::Task<Result<QList<Message>>> LocalMessageDataSourceImpl::readByIds(QStringList ids)
{
    auto self = shared_from_this();
    co_await legacyCarriedOver();
    co_return co_await readByIdsCore(std::move(ids), true);
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readAll(std::optional<QString> conversationId)
{
    MessageFilter filter;
    if (conversationId) {
        filter.where = QStringLiteral("conversation_id = ?");
        filter.values = {*conversationId};
    }
    co_return co_await readMessages(std::move(filter), false);
}

QCoro::Task<Result<qint64>> LocalMessageDataSourceImpl::length()
{
    auto count =
        co_await m_database->selectOne(QStringLiteral("SELECT COUNT(id) AS count FROM messages"));
    if (!count) {
        co_return failure(ondrelErrorFromSqlite(count.error()));
    }
    co_return *count ? (*count)->integer(u"count").value_or(0) : 0;
}

// ---------------------------------------------------------------- watches

Stream<Result<QList<MessagePtr>>> LocalMessageDataSourceImpl::watchMessages(MessageFilter filter)
{
    using Event = Result<QList<MessagePtr>>;
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    auto load = [weak, filter]() -> QCoro::Task<SqlResult<MessageBundle>> {
        return [](std::weak_ptr<LocalMessageDataSourceImpl> w,
                  MessageFilter f) -> QCoro::Task<SqlResult<MessageBundle>> {
            auto self = w.lock();
            if (!self) {
                co_return std::unexpected(storeClosed());
            }
            GuardedRead guarded(self->m_fillGuard);
            auto bundle = co_await self->readBundle(std::move(f));
            if (bundle) {
                self->fillProjections(bundle->rows);
            }
            co_return bundle;
        }(weak, filter);
    };
    auto bundles = sqlite::watchDriftTables<MessageBundle>(
        m_database, {messages_db::messagesTable(), messages_db::labelsTable()}, load);
    std::shared_ptr<OndrelLogger> logger = m_logger;
    return ondrel::detail::makeStream<Event>(
        [bundles, logger](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            struct State
            {
                std::optional<MessageBundle> previous;
                RowReuseCache cache;
            };
            auto state = std::make_shared<State>();
            ondrel::detail::pipe(bundles, sink,
                                 [state, logger](ondrel::detail::Sink<Event>& down,
                                                 const SqlResult<MessageBundle>& loaded) {
                                     if (!loaded) {
                                         down.deliver(
                                             Event(failure(ondrelErrorFromSqlite(loaded.error()))));
                                         return;
                                     }
                                     if (state->previous && *state->previous == *loaded) {
                                         return; // rows and labels as before: nothing to tell
                                     }
                                     state->previous = *loaded;
                                     down.deliver(Event(state->cache.resolve(*loaded, *logger)));
                                 });
        });
}

Stream<Result<MessageBundle>>
LocalMessageDataSourceImpl::watchInConversations(QStringList conversationIds, MessageFilter filter,
                                                 RowCompare compare)
{
    using Event = Result<MessageBundle>;
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    auto load = [weak, conversationIds, filter, compare]() {
        return [](std::weak_ptr<LocalMessageDataSourceImpl> w, QStringList ids, MessageFilter f,
                  RowCompare c) -> QCoro::Task<SqlResult<MessageBundle>> {
            auto self = w.lock();
            if (!self) {
                co_return std::unexpected(storeClosed());
            }
            GuardedRead guarded(self->m_fillGuard);
            const int chunkSize =
                std::max(1, kMaxIdsPerStatement - int(f.values.size()) - (f.limit ? 1 : 0));
            SqlResult<MessageBundle> bundle;
            if (chunkSize < ids.size()) {
                bundle = co_await self->readBundleInChunks(std::move(ids), std::move(f),
                                                           std::move(c), chunkSize);
            } else {
                const std::vector<SqlValue> values = textValues(ids);
                bundle = co_await self->readBundle(
                    andWhere(std::move(f),
                             QStringLiteral("conversation_id IN (") +
                                 sqlite::placeholderList(ids.size()) + QStringLiteral(")"),
                             values));
            }
            if (bundle) {
                self->fillProjections(bundle->rows);
            }
            co_return bundle;
        }(weak, conversationIds, filter, compare);
    };
    auto bundles = sqlite::watchDriftTables<MessageBundle>(
        m_database, {messages_db::messagesTable(), messages_db::labelsTable()}, load);
    return ondrel::detail::makeStream<Event>(
        [bundles](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            auto previous = std::make_shared<std::optional<MessageBundle>>();
            ondrel::detail::pipe(bundles, sink,
                                 [previous](ondrel::detail::Sink<Event>& down,
                                            const SqlResult<MessageBundle>& loaded) {
                                     if (!loaded) {
                                         down.deliver(
                                             Event(failure(ondrelErrorFromSqlite(loaded.error()))));
                                         return;
                                     }
                                     if (*previous && **previous == *loaded) {
                                         return;
                                     }
                                     *previous = *loaded;
                                     down.deliver(Event(*loaded));
                                 });
        });
}

std::shared_ptr<LocalMessageDataSourceImpl::Registry> LocalMessageDataSourceImpl::watchRegistry()
{
    if (m_watchRegistry) {
        return m_watchRegistry;
    }
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    Registry::Mapper mapper = [weak](const sqlite::Row& raw) -> SqlResult<Message> {
        auto row = MessageRow::fromSqlRow(raw);
        if (!row) {
            return std::unexpected(row.error());
        }
        auto labels = watchedLabels(raw, row->id);
        if (!labels) {
            return std::unexpected(labels.error());
        }
        if (auto self = weak.lock()) {
            self->fillProjections({*row});
        }
        Result<Message> message = MessageRowMapper::fromRow(*row, *labels);
        if (!message) {
            return std::unexpected(sqlite::SqliteError::mapping(message.error().message));
        }
        return std::move(*message);
    };
    Registry::Options options;
    options.onPassStarted = [weak] {
        if (auto self = weak.lock()) {
            self->m_fillGuard.beginRead();
        }
    };
    options.onPassFinished = [weak] {
        if (auto self = weak.lock()) {
            self->m_fillGuard.endRead();
        }
    };
    options.onAnswered = [weak](const QString&,
                                const Message& message) -> std::optional<sqlite::SqliteError> {
        if (auto self = weak.lock()) {
            self->fillRecords({message});
        }
        return std::nullopt;
    };
    m_watchRegistry = Registry::create(
        m_database, std::move(mapper),
        Registry::RowQuery{
            .statement = &watchedRowsStatement, .idColumn = 0, .range = &watchedRangeStatement},
        {messages_db::messagesTable(), messages_db::labelsTable()}, std::move(options));
    return m_watchRegistry;
}

Stream<Result<std::optional<Message>>> LocalMessageDataSourceImpl::watchById(QString id)
{
    return watchRegistry()->watch(std::move(id)).map([](const Registry::Event& event) {
        return event
                   ? Result<std::optional<Message>>(*event)
                   : Result<std::optional<Message>>(failure(ondrelErrorFromSqlite(event.error())));
    });
}

// ---------------------------------------------------------------- memory

void LocalMessageDataSourceImpl::fillProjections(const std::vector<MessageRow>& rows)
{
    if (rows.empty()) {
        return;
    }
    QList<MessageProjection> projections;
    projections.reserve(qsizetype(rows.size()));
    for (const MessageRow& row : rows) {
        projections.append(row.projection());
    }
    if (m_index.fillAll(projections,
                        [this](const QString& id) { return m_fillGuard.blocks(id); })) {
        notifyIndexChanged();
    }
}

void LocalMessageDataSourceImpl::putRecord(const QString& id, MessagePtr message)
{
    if (auto held = m_recordsById.find(id); held != m_recordsById.end()) {
        m_records.erase(*held);
        m_recordsById.erase(held);
    }
    m_records.emplace_back(id, std::move(message));
    m_recordsById.insert(id, std::prev(m_records.end()));
}

void LocalMessageDataSourceImpl::evictRecords()
{
    while (m_records.size() > std::size_t(kMaxRecords)) {
        m_recordsById.remove(m_records.front().first);
        m_records.pop_front();
    }
}

void LocalMessageDataSourceImpl::fillRecords(const QList<Message>& messages)
{
    for (const Message& message : messages) {
        if (auto held = m_recordsById.find(message.messageId); held != m_recordsById.end()) {
            // A read never replaces a held message: only writes do.
            MessagePtr value = (*held)->second;
            putRecord(message.messageId, std::move(value));
            continue;
        }
        if (m_fillGuard.blocks(message.messageId)) {
            continue;
        }
        putRecord(message.messageId, std::make_shared<const Message>(message));
    }
    evictRecords();
}

std::optional<Message> LocalMessageDataSourceImpl::peek(const QString& id)
{
    auto held = m_recordsById.find(id);
    if (held == m_recordsById.end()) {
        return std::nullopt;
    }
    MessagePtr value = (*held)->second;
    putRecord(id, value);
    return *value;
}

bool LocalMessageDataSourceImpl::indexMissed(const MessageProjection& projection) const
{
    if (auto held = m_index.projectionOf(projection.id)) {
        return *held != projection;
    }
    return projection.conversationId && m_index.isPrimed(*projection.conversationId);
}

void LocalMessageDataSourceImpl::notifyIndexChanged()
{
    if (!m_disposed) {
        m_indexChanges.add(IndexEvent{});
    }
}

void LocalMessageDataSourceImpl::emptyPeekStructures()
{
    m_records.clear();
    m_recordsById.clear();
    m_index.clear();
    m_fillGuard.markCleared();
    ++m_clearGeneration;
    m_primes.clear(); // the loads under way see the new generation and start over
}

void LocalMessageDataSourceImpl::clearPeekCache()
{
    emptyPeekStructures();
    notifyIndexChanged();
}

QCoro::Task<void>
LocalMessageDataSourceImpl::forgetIfEmptied(std::weak_ptr<LocalMessageDataSourceImpl> weak)
{
    auto self = weak.lock();
    if (!self || (self->m_records.empty() && self->m_index.size() == 0)) {
        co_return;
    }
    auto hasRows = co_await self->m_database->selectOne(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM messages) AS has_rows"));
    if (hasRows && *hasRows && (*hasRows)->integer(u"has_rows").value_or(0) != 0) {
        co_return;
    }
    if (!hasRows) {
        self->m_logger->w(QStringLiteral("Could not check the messages table after a delete; "
                                         "emptying the peek structures"),
                          {.ex = ondrelErrorFromSqlite(hasRows.error())});
    }
    self->emptyPeekStructures();
    self->notifyIndexChanged();
}

// ---------------------------------------------------------------- priming

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::primeConversationIndex(QString conversationId)
{
    if (m_index.isPrimed(conversationId)) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    if (auto under = m_primes.constFind(conversationId); under != m_primes.cend()) {
        Completer<VoidResult> done = under->done;
        co_return co_await done.future();
    }
    const quint64 ticket = ++m_nextPrimeTicket;
    Completer<VoidResult> done;
    m_primes.insert(conversationId, Prime{ticket, done});
    runDetached(runPrime(weak_from_this(), conversationId, ticket),
                QStringLiteral("message index prime"));
    co_return co_await done.future();
}

QCoro::Task<void>
LocalMessageDataSourceImpl::runPrime(std::weak_ptr<LocalMessageDataSourceImpl> weak,
                                     QString conversationId, quint64 ticket)
{
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    std::optional<Completer<VoidResult>> done;
    if (auto entry = self->m_primes.constFind(conversationId); entry != self->m_primes.cend()) {
        done = entry->done;
    }
    const quint64 generation = self->m_clearGeneration;
    bool applied = false;
    VoidResult outcome;
    {
        GuardedRead guarded(self->m_fillGuard);
        std::vector<SqlValue> values{conversationId};
        auto rows = co_await self->m_database->select(
            QStringLiteral("SELECT id, conversation_id, channel_sequence, message_ts, creator_id, "
                           "status, notify, parent_message_id FROM messages WHERE "
                           "conversation_id = ?"),
            std::move(values));
        if (!rows) {
            outcome = ondrelErrorFromSqlite(rows.error());
        } else {
            QList<MessageProjection> projections;
            projections.reserve(qsizetype(rows->size()));
            for (const sqlite::Row& row : *rows) {
                const auto id = row.value(0).toText();
                const auto sequence = row.value(2).toInteger();
                const auto ts = row.value(3).toInteger();
                const auto creator = row.value(4).toText();
                const auto status = row.value(5).toText();
                const auto notify = row.value(6).toInteger();
                if (!id || !sequence || !ts || !creator || !status || !notify) {
                    outcome = ondrelErrorFromSqlite(sqlite::SqliteError::mapping(
                        QStringLiteral("a messages row has a NULL in a required column")));
                    break;
                }
                projections.append(MessageProjection{.id = *id,
                                                     .conversationId = row.value(1).toText(),
                                                     .channelSequence = *sequence,
                                                     .messageTs = *ts,
                                                     .creatorId = *creator,
                                                     .status = *status,
                                                     .notify = *notify != 0,
                                                     .parentMessageId = row.value(7).toText()});
            }
            if (!outcome && self->m_clearGeneration == generation) {
                // Primed before the guarded read ends, while the ids written meanwhile are known.
                self->m_index.primeConversation(conversationId, projections, [&](const QString& i) {
                    return self->m_fillGuard.blocks(i);
                });
                applied = true;
            }
        }
    }
    auto entry = self->m_primes.find(conversationId);
    if (entry != self->m_primes.end() && entry->ticket == ticket) {
        self->m_primes.erase(entry);
    }
    if (applied) {
        self->notifyIndexChanged();
    } else if (!outcome) {
        // Emptied during the load: start over, unless another caller already did.
        outcome = co_await self->primeConversationIndex(conversationId);
    }
    if (done) {
        done->complete(outcome);
    }
}

void LocalMessageDataSourceImpl::primeInBackground(QCoro::Task<VoidResult> priming)
{
    struct Runner
    {
        static QCoro::Task<void> run(QCoro::Task<VoidResult> task,
                                     std::shared_ptr<OndrelLogger> logger)
        {
            if (VoidResult failed = co_await std::move(task)) {
                logger->e(QStringLiteral("Message index prime failed"), {.cause = *failed});
            }
        }
    };
    runDetached(Runner::run(std::move(priming), m_logger), QStringLiteral("message index prime"));
}

} // namespace ondrel

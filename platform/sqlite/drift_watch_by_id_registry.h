#pragma once

#include "platform/async/detached.h"
#include "platform/async/stream.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/database.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace ondrel::sqlite {

// Shared per-id watches over a set of tables. All watched ids are read together in passes, in
// slices of at most 500 ids per query, each id once per pass; listeners of one id share one
// entry and one read. A listener is answered at its first read and afterwards only when its row
// really changed (`isSame`), so a write that leaves a watched row as it was produces no event.
// Event loop only.
//
// `Raw` is what `readMany` answers per id (a row or a bundle of rows); `Value` what listeners get.
//
// Rows can also be read and compared on the database's worker (`RowQuery`, Raw = Row): a pass
// then runs all its statements in one worker call, in one read transaction, compares each row
// there with the one seen before, and only the ids whose rows changed (or appeared, or went)
// come back to the loop; nothing is copied for a row that stayed as it was. Given a range
// statement, a slice of many ids is read by one walk along the ids instead of a lookup per id.
template <typename Raw, typename Value>
class DriftWatchByIdRegistry
    : public std::enable_shared_from_this<DriftWatchByIdRegistry<Raw, Value>>
{
public:
    static constexpr int maxIdsPerQuery = 500;
    // Fewer ids than this are looked up one by one: a walk would cost more than it saves.
    static constexpr int minIdsPerRange = 64;
    // After a walk met more unwatched rows than watched ids, this many passes look ids up.
    static constexpr int rangePauseAfterWaste = 16;

    // None when the row does not exist; an error for a failed read or mapping.
    using Event = std::expected<std::optional<Value>, SqliteError>;
    // Ids without a row are absent from the answer.
    using ReadMany = std::function<QCoro::Task<SqlResult<QHash<QString, Raw>>>(QStringList ids)>;
    using Mapper = std::function<SqlResult<Value>(const Raw&)>;
    using IsSame = std::function<bool(const Raw&, const Raw&)>;
    // Run after a pass gave a listener of `id` its first value (when not none); an error it
    // answers goes to that id's listeners.
    using OnAnswered = std::function<std::optional<SqliteError>(const QString& id, const Value&)>;

    struct Options
    {
        IsSame isSame; // default: ==
        OnAnswered onAnswered;
        std::function<void()> onPassStarted;
        std::function<void()> onPassFinished; // also after a failed pass
    };

    // Rows read on the worker. `statement(ids)` reads the rows of at most `maxIdsPerQuery` ids
    // (`... WHERE id IN (?, ...)`, the ids bound), one row per id, each carrying its id as text
    // in column `idColumn`. Rows are compared column by column (`Options::isSame` is not used).
    //
    // `range(first, last)`, when given, reads the rows whose id lies between the two (both
    // included) in id order, the ids ordered as SQLite's BINARY collation orders UTF-8 text
    // (`... WHERE id >= ? AND id <= ? ORDER BY id` on a column of that collation). A slice of
    // at least `minIdsPerRange` sorted ids is then read by one walk along the id index, the rows
    // nobody watches skipped, instead of a lookup per id: on a table where the watched ids lie
    // close together (a conversation's messages) the walk costs little more than a plain SELECT
    // of the rows. A walk that meets more unwatched rows than watched ids stops and looks the
    // rest up, and later passes look ids up for a while.
    //
    // Both are called on the database's worker: they only build text and values.
    struct RowQuery
    {
        std::function<BoundStatement(const QStringList& ids)> statement;
        int idColumn = 0;
        std::function<BoundStatement(const QString& first, const QString& last)> range = {};
    };

    static std::shared_ptr<DriftWatchByIdRegistry> create(std::shared_ptr<Database> database,
                                                          Mapper mapper, ReadMany readMany,
                                                          QStringList tables, Options options = {})
    {
        return std::shared_ptr<DriftWatchByIdRegistry>(
            new DriftWatchByIdRegistry(std::move(database), std::move(mapper), std::move(readMany),
                                       std::move(tables), std::move(options)));
    }

    static std::shared_ptr<DriftWatchByIdRegistry>
    create(std::shared_ptr<Database> database, Mapper mapper, RowQuery query, QStringList tables,
           Options options = {}) requires std::is_same_v<Raw, Row>
    {
        auto registry = std::shared_ptr<DriftWatchByIdRegistry>(
            new DriftWatchByIdRegistry(std::move(database), std::move(mapper), ReadMany(),
                                       std::move(tables), std::move(options)));
        registry->m_rowQuery = std::make_shared<const RowQuery>(std::move(query));
        registry->m_seenOnWorker = std::make_shared<SeenOnWorker>();
        return registry;
    }

    // Every listen of the returned stream is a listener of its own; cancelling it detaches only
    // that listener.
    Stream<Event> watch(QString id)
    {
        std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
        return ondrel::detail::makeStream<Event>(
            [weak, id](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
                auto self = weak.lock();
                if (!self) {
                    ondrel::detail::completeLater(sink);
                    return;
                }
                auto listener = std::make_shared<Listener>();
                listener->sink = sink;
                self->join(id, listener);
                sink->hold(std::shared_ptr<void>(nullptr, [weak, id, listener](void*) {
                    if (auto registry = weak.lock()) {
                        registry->leave(id, listener);
                    }
                }));
            });
    }

    int watchedIdCount() const { return int(m_entries.size()); }
    bool isSubscribedToTables() const { return m_tableChanges.isActive(); }
    quint64 passCount() const { return m_passCounter; }

private:
    struct Listener
    {
        std::weak_ptr<ondrel::detail::Sink<Event>> sink;
        // Set until the listener's first answer: the pass counter when it joined. Only a pass
        // with a higher number answers it.
        std::optional<quint64> awaitingSince;
    };

    struct Entry
    {
        std::vector<std::shared_ptr<Listener>> listeners; // in joining order
        quint64 createdAtPass = 0;
        bool hasSeen = false;
        std::optional<Raw> lastSeen; // read on the loop only; the worker keeps rows it compares
        std::optional<Value> lastValue;
        std::optional<SqliteError> lastError;
    };

    // The rows last seen of the watched ids, for the comparison on the worker. Only jobs on the
    // database's worker touch it (they run one at a time).
    struct SeenOnWorker
    {
        struct Seen
        {
            Row row;
            quint64 stamp = 0;
        };
        QHash<QString, Seen> rows;
        quint64 stamp = 0;
        QString idBuffer;
        int rangePause = 0; // passes left that look ids up instead of walking
    };

    // A row that changed, appeared (row) or went (none) since it was last seen.
    struct Changed
    {
        QString id;
        std::optional<Row> row;
    };

    DriftWatchByIdRegistry(std::shared_ptr<Database> database, Mapper mapper, ReadMany readMany,
                           QStringList tables, Options options)
        : m_database(std::move(database)), m_mapper(std::move(mapper)),
          m_readMany(std::move(readMany)), m_tables(std::move(tables)),
          m_options(std::move(options))
    {
        if (!m_options.isSame) {
            m_options.isSame = [](const Raw& a, const Raw& b) { return a == b; };
        }
    }

    static std::shared_ptr<ondrel::detail::Sink<Event>> activeSink(const Listener& listener)
    {
        auto sink = listener.sink.lock();
        return sink && sink->isActive() ? sink : nullptr;
    }

    void join(const QString& id, const std::shared_ptr<Listener>& listener)
    {
        auto& entry = m_entries[id];
        if (!entry) {
            entry = std::make_shared<Entry>();
            entry->createdAtPass = m_passCounter;
        }
        entry->listeners.push_back(listener);
        if (!entry->hasSeen) {
            m_unseenIds.insert(id); // read whatever it holds
        }
        if (m_rowQuery) {
            m_awaitingIds.insert(id); // its row may not change: answered from what was seen
        }
        if (!m_tableChanges.isActive()) {
            std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
            m_tableChanges = m_database->tableUpdates(m_tables).listen([weak](const TableUpdates&) {
                if (auto self = weak.lock()) {
                    self->schedule(true);
                }
            });
        }
        listener->awaitingSince = m_passCounter;
        m_pendingIds.insert(id);
        schedule(false);
    }

    void leave(const QString& id, const std::shared_ptr<Listener>& listener)
    {
        auto it = m_entries.find(id);
        if (it == m_entries.end()) {
            return;
        }
        auto& listeners = it->second->listeners;
        std::erase(listeners, listener);
        if (listeners.empty()) {
            m_entries.erase(it);
            m_pendingIds.remove(id);
            m_unseenIds.remove(id);
            m_awaitingIds.remove(id);
        }
        if (m_entries.empty()) {
            m_tableChanges.cancel();
            m_tableChanged = false;
        }
    }

    // All joins and changes of one turn of the event loop give one pass.
    void schedule(bool tableChanged)
    {
        if (tableChanged) {
            m_tableChanged = true;
        }
        if (m_readScheduled) {
            return;
        }
        m_readScheduled = true;
        std::weak_ptr<DriftWatchByIdRegistry> weak = this->weak_from_this();
        postToThread(QThread::currentThread(), [weak] {
            if (auto self = weak.lock()) {
                self->m_readScheduled = false;
                runDetached(runPasses(self), QStringLiteral("row watch pass"));
            }
        });
    }

    static QCoro::Task<void> runPasses(std::shared_ptr<DriftWatchByIdRegistry> self)
    {
        if (self->m_reading) {
            self->m_rerunRequested = true; // the running loop takes it up
            co_return;
        }
        self->m_reading = true;
        do {
            self->m_rerunRequested = false;
            QStringList ids;
            const bool tableChangePass = self->m_tableChanged;
            if (tableChangePass) {
                ids.reserve(qsizetype(self->m_entries.size()));
                for (const auto& [id, entry] : self->m_entries) {
                    ids.append(id);
                }
            } else {
                ids = QStringList(self->m_pendingIds.begin(), self->m_pendingIds.end());
                ids.sort();
            }
            self->m_tableChanged = false;
            self->m_pendingIds.clear();
            if (ids.isEmpty()) {
                continue;
            }
            const quint64 pass = ++self->m_passCounter;
            if (self->m_options.onPassStarted) {
                self->m_options.onPassStarted();
            }
            bool readOnWorker = false;
            if constexpr (std::is_same_v<Raw, Row>) {
                // Only a registry of rows can have its rows compared on the worker.
                if (self->m_rowQuery) {
                    readOnWorker = true;
                    co_await self->runRowPass(ids, pass, tableChangePass);
                }
            }
            if (!readOnWorker) {
                co_await self->runPass(ids, pass, tableChangePass);
            }
            if (self->m_options.onPassFinished) {
                self->m_options.onPassFinished();
            }
        } while (self->m_rerunRequested);
        self->m_reading = false;
    }

    QCoro::Task<void> runPass(QStringList ids, quint64 pass, bool tableChangePass)
    {
        auto self = this->shared_from_this();
        QHash<QString, Raw> rows;
        for (qsizetype start = 0; start < ids.size(); start += maxIdsPerQuery) {
            auto slice = co_await m_readMany(ids.mid(start, maxIdsPerQuery));
            if (!slice) {
                failPass(ids, slice.error(), pass, tableChangePass);
                co_return; // no entry is resolved by a partial read
            }
            if (rows.isEmpty()) {
                rows = std::move(*slice);
            } else {
                for (auto it = slice->begin(); it != slice->end(); ++it) {
                    rows.insert(it.key(), std::move(it.value()));
                }
            }
        }
        for (const auto& id : ids) {
            auto it = m_entries.find(id);
            if (it == m_entries.end() || it->second->createdAtPass >= pass) {
                continue; // gone, or watched anew during this pass: the next pass answers it
            }
            std::shared_ptr<Entry> entry = it->second;
            std::optional<Raw> row;
            if (auto found = rows.find(id); found != rows.end()) {
                row = std::move(found.value());
            }
            const bool answered = resolve(*entry, std::move(row), pass, true);
            afterResolve(id, *entry, answered);
        }
    }

    // One worker call reads every slice and compares there; only changed rows come back.
    QCoro::Task<void> runRowPass(QStringList ids, quint64 pass, bool tableChangePass)
    {
        auto self = this->shared_from_this();
        if (m_rowQuery->range && !std::is_sorted(ids.begin(), ids.end(), beforeInSqliteOrder)) {
            std::sort(ids.begin(), ids.end(), beforeInSqliteOrder); // the walk's order
        }
        auto job = m_database->template run<std::vector<Changed>>(
            [seen = m_seenOnWorker, query = m_rowQuery, ids, forced = m_unseenIds,
             prune = tableChangePass](Connection& connection) {
                return readChangedRows(connection, *seen, *query, ids, forced, prune);
            });
        auto changed = co_await job;
        if (!changed) {
            failPass(ids, changed.error(), pass, tableChangePass);
            co_return;
        }
        for (Changed& change : *changed) {
            auto it = m_entries.find(change.id);
            if (it == m_entries.end() || it->second->createdAtPass >= pass) {
                continue;
            }
            std::shared_ptr<Entry> entry = it->second;
            const bool answered = resolve(*entry, std::move(change.row), pass, false);
            afterResolve(change.id, *entry, answered);
        }
        // Listeners that joined an entry already seen, whose row stayed as it was.
        const QSet<QString> awaiting = m_awaitingIds;
        for (const QString& id : awaiting) {
            auto it = m_entries.find(id);
            if (it == m_entries.end()) {
                m_awaitingIds.remove(id);
                continue;
            }
            std::shared_ptr<Entry> entry = it->second;
            if (!entry->hasSeen) {
                m_awaitingIds.remove(id); // read anew by the next pass, which answers it
                continue;
            }
            const bool answered = answerAwaiting(*entry, pass);
            if (!isAwaiting(*entry, std::numeric_limits<quint64>::max())) {
                m_awaitingIds.remove(id);
            }
            afterResolve(id, *entry, answered);
        }
    }

    // On the worker: reads every slice in one read transaction and compares each row with the
    // one seen before. `forced` ids come back whatever they hold (never answered yet). `ids` are
    // in code point order when the query has a range.
    static SqlResult<std::vector<Changed>>
    readChangedRows(Connection& connection, SeenOnWorker& seen, const RowQuery& query,
                    const QStringList& ids, const QSet<QString>& forced, bool prune)
    {
        const quint64 stamp = ++seen.stamp;
        if (seen.rangePause > 0) {
            --seen.rangePause;
        }
        std::vector<std::pair<QString, Row>> fresh;
        qsizetype rowsRead = 0;
        // The row of watched id `key`, kept when it differs from the one seen before.
        auto take = [&](const QString& key, const RowCursor& cursor) {
            ++rowsRead;
            auto it = seen.rows.find(key);
            if (it != seen.rows.end()) {
                it->stamp = stamp;
                if (cursor.sameValues(it->row) && !forced.contains(key)) {
                    return;
                }
            }
            fresh.emplace_back(QString(key.constData(), key.size()), cursor.toRow());
        };
        auto lookUp = [&](qsizetype from, qsizetype count) -> SqlResult<void> {
            const BoundStatement statement = query.statement(ids.mid(from, count));
            return connection.forEachRow(
                statement.sql, statement.values, [&](const RowCursor& cursor) {
                    if (const std::optional<QUtf8StringView> id = cursor.utf8(query.idColumn)) {
                        take(idText(*id, seen.idBuffer), cursor);
                    }
                    return true; // a row without a text id is not a watched row
                });
        };
        // Walks the rows from the slice's first id to its last beside the sorted ids; answers
        // where the ids still unread begin (the slice's end unless the walk gave up).
        auto walk = [&](qsizetype from, qsizetype count) -> SqlResult<qsizetype> {
            const qsizetype end = from + count;
            const BoundStatement statement = query.range(ids[from], ids[end - 1]);
            qsizetype next = from;
            qsizetype unwatched = 0;
            bool gaveUp = false;
            auto stepped = connection.forEachRow(
                statement.sql, statement.values, [&](const RowCursor& cursor) {
                    if (const std::optional<QUtf8StringView> id = cursor.utf8(query.idColumn)) {
                        int order = 1;
                        while (next < end && (order = compareInSqliteOrder(ids[next], *id)) < 0) {
                            ++next; // no row for this id
                        }
                        if (next < end && order == 0) {
                            take(ids[next], cursor);
                            return ++next < end;
                        }
                    }
                    if (++unwatched > count) {
                        gaveUp = true;
                        return false;
                    }
                    return true;
                });
            if (!stepped) {
                return std::unexpected(stepped.error());
            }
            return gaveUp ? next : end;
        };
        auto readAll = [&]() -> SqlResult<void> {
            for (qsizetype from = 0; from < ids.size(); from += maxIdsPerQuery) {
                const qsizetype end = std::min<qsizetype>(from + maxIdsPerQuery, ids.size());
                qsizetype unread = from;
                if (query.range && end - from >= minIdsPerRange && seen.rangePause == 0) {
                    auto walked = walk(from, end - from);
                    if (!walked) {
                        return std::unexpected(walked.error());
                    }
                    unread = *walked;
                    if (unread < end) {
                        seen.rangePause = rangePauseAfterWaste;
                    }
                }
                if (unread < end) {
                    if (auto read = lookUp(unread, end - unread); !read) {
                        return read;
                    }
                }
            }
            return {};
        };
        auto read = ids.size() <= maxIdsPerQuery ? readAll() : connection.readTransaction(readAll);
        if (!read) {
            return std::unexpected(read.error()); // nothing seen is changed by a failed pass
        }
        std::vector<Changed> changed;
        changed.reserve(fresh.size());
        for (auto& [id, row] : fresh) {
            auto& slot = seen.rows[id];
            slot.row = row;
            slot.stamp = stamp;
            changed.push_back(Changed{std::move(id), std::move(row)});
        }
        // One row per id: when every id had its row, none went.
        for (qsizetype i = 0; rowsRead < ids.size() && i < ids.size(); ++i) {
            const QString& id = ids[i];
            auto it = seen.rows.find(id);
            if (it != seen.rows.end() && it->stamp == stamp) {
                continue; // read in this pass
            }
            const bool hadRow = it != seen.rows.end();
            if (hadRow) {
                seen.rows.erase(it);
            }
            if (hadRow || forced.contains(id)) {
                changed.push_back(Changed{id, std::nullopt});
            }
        }
        if (prune) {
            // Every watched id was in this pass: what it did not read is watched no more.
            for (auto it = seen.rows.begin(); it != seen.rows.end();) {
                it = it->stamp == stamp ? std::next(it) : seen.rows.erase(it);
            }
        }
        return changed;
    }

    // The id as text, in a buffer reused row after row (ids are mostly ASCII).
    static const QString& idText(QUtf8StringView id, QString& buffer)
    {
        const qsizetype size = id.size();
        const char* bytes = id.data();
        for (qsizetype i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                buffer = id.toString();
                return buffer;
            }
        }
        buffer.resize(size);
        QChar* out = buffer.data();
        for (qsizetype i = 0; i < size; ++i) {
            out[i] = QLatin1Char(bytes[i]);
        }
        return buffer;
    }

    void failPass(const QStringList& ids, const SqliteError& error, quint64 pass,
                  bool tableChangePass)
    {
        for (const auto& id : ids) {
            if (auto it = m_entries.find(id); it != m_entries.end()) {
                readError(id, it->second, error, pass, tableChangePass);
            }
        }
    }

    void afterResolve(const QString& id, Entry& entry, bool answered)
    {
        if (entry.hasSeen) {
            m_unseenIds.remove(id);
        }
        if (answered && entry.lastValue && m_options.onAnswered) {
            if (auto failure = m_options.onAnswered(id, *entry.lastValue)) {
                deliverToAll(entry, Event(std::unexpect, *failure));
            }
        }
    }

    // `compare`: the row may be the one seen before (a read on the loop); otherwise the worker
    // found it changed.
    bool resolve(Entry& entry, std::optional<Raw> row, quint64 pass, bool compare)
    {
        const bool same = compare && entry.hasSeen &&
                          ((!row && !entry.lastSeen) ||
                           (row && entry.lastSeen && m_options.isSame(*entry.lastSeen, *row)));
        if (same) {
            return answerAwaiting(entry, pass);
        }
        entry.hasSeen = true;
        std::optional<Value> value;
        std::optional<SqliteError> failure;
        if (row) {
            auto mapped = m_mapper(*row);
            if (mapped) {
                value = std::move(*mapped);
            } else {
                failure = std::move(mapped.error());
            }
        }
        if (compare) {
            entry.lastSeen = std::move(row);
        }
        if (failure) {
            entry.lastError = *failure;
            deliver(entry, Event(std::unexpect, *failure), pass);
            return false;
        }
        entry.lastError.reset();
        entry.lastValue = std::move(value);
        return deliver(entry, Event(entry.lastValue), pass);
    }

    // Calls `f` for each listener; a callback may cancel a listener (and so change the list),
    // so several listeners are walked on a copy; one alone is held while it is called.
    template <typename F> void forEachListener(Entry& entry, F f)
    {
        if (entry.listeners.size() == 1) {
            const std::shared_ptr<Listener> only = entry.listeners.front();
            f(*only);
            return;
        }
        const auto listeners = entry.listeners;
        for (const auto& listener : listeners) {
            f(*listener);
        }
    }

    static bool isAwaiting(const Entry& entry, quint64 pass)
    {
        return std::any_of(entry.listeners.begin(), entry.listeners.end(), [pass](const auto& l) {
            return l->awaitingSince && *l->awaitingSince < pass;
        });
    }

    // To every listener that is not waiting for a later pass; returns whether a listener that
    // was waiting for its first answer got it.
    bool deliver(Entry& entry, const Event& event, quint64 pass)
    {
        bool answered = false;
        forEachListener(entry, [&](Listener& listener) {
            auto sink = activeSink(listener);
            if (!sink || (listener.awaitingSince && *listener.awaitingSince >= pass)) {
                return;
            }
            answered = answered || listener.awaitingSince.has_value();
            listener.awaitingSince.reset();
            sink->deliver(event);
        });
        return answered;
    }

    bool answerAwaiting(Entry& entry, quint64 pass)
    {
        if (!isAwaiting(entry, pass)) {
            return false; // nobody waits: nothing to copy or deliver
        }
        bool answered = false;
        forEachListener(entry, [&](Listener& listener) {
            if (!listener.awaitingSince || *listener.awaitingSince >= pass) {
                return;
            }
            listener.awaitingSince.reset();
            auto sink = activeSink(listener);
            if (!sink) {
                return;
            }
            if (entry.lastError) {
                sink->deliver(Event(std::unexpect, *entry.lastError));
            } else {
                sink->deliver(Event(entry.lastValue));
                answered = true;
            }
        });
        return answered;
    }

    void deliverToAll(Entry& entry, const Event& event)
    {
        forEachListener(entry, [&](Listener& listener) {
            if (auto sink = activeSink(listener)) {
                sink->deliver(event);
            }
        });
    }

    void readError(const QString& id, const std::shared_ptr<Entry>& entry, const SqliteError& error,
                   quint64 pass, bool tableChangePass)
    {
        forEachListener(*entry, [&](Listener& listener) {
            auto sink = activeSink(listener);
            if (!sink || (listener.awaitingSince && *listener.awaitingSince >= pass)) {
                return;
            }
            if (listener.awaitingSince || tableChangePass) {
                if (!listener.awaitingSince) {
                    // Its value may be stale now: the next good read delivers again.
                    entry->hasSeen = false;
                    m_unseenIds.insert(id);
                }
                sink->deliver(Event(std::unexpect, error)); // awaiting listeners stay awaiting
            }
        });
    }

    std::shared_ptr<Database> m_database;
    Mapper m_mapper;
    ReadMany m_readMany;
    QStringList m_tables;
    Options m_options;
    std::shared_ptr<const RowQuery> m_rowQuery;
    std::shared_ptr<SeenOnWorker> m_seenOnWorker;

    std::map<QString, std::shared_ptr<Entry>> m_entries;
    QSet<QString> m_pendingIds;
    // Entries never answered (or to be answered anew after a failed read): read whatever they
    // hold. Entries already seen that a listener joined: answered from what was seen.
    QSet<QString> m_unseenIds;
    QSet<QString> m_awaitingIds;
    bool m_tableChanged = false;
    quint64 m_passCounter = 0;
    bool m_reading = false;
    bool m_rerunRequested = false;
    bool m_readScheduled = false;
    Subscription m_tableChanges;
};

} // namespace ondrel::sqlite

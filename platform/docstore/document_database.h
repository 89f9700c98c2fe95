#pragma once

#include "platform/async/stream.h"
#include "platform/docstore/database_core.h"
#include "platform/docstore/record.h"
#include "platform/docstore/store_error.h"
#include "platform/docstore/transaction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::docstore {

class DocumentDatabase;

// Runs before `open` completes when the stored version differs from the requested one (a new file
// has version 0). The database is usable inside it. A failure fails the open and leaves the stored
// version as it was.
using VersionChangeStep = std::function<QCoro::Task<StoreStatus>(DocumentDatabase database,
                                                                 int oldVersion, int newVersion)>;

struct OpenOptions
{
    std::optional<int> version;
    VersionChangeStep onVersionChanged;
    // Journal size that triggers a rewrite of the snapshot; 0 picks the default (the larger of
    // 256 KiB and the snapshot's size).
    qint64 journalLimit = 0;
};

// One embedded document database: named stores of JSON records under text keys, kept in one file
// (snapshot and journal, see DatabaseFile) and held in memory while open. A cheap handle: copies
// share the same database.
//
// - Writes change the in-memory state at once, so a read that follows sees them even before the
//   file does; the returned task completes once the change is on disk. Writes reach the file in
//   the order they were made, also when nobody awaits them.
// - Reads are answered from memory on the next turn of the event loop, like any asynchronous
//   store, so callers never depend on a read completing inside their own call.
// - Change listeners run synchronously inside each committed write, with the old and new value of
//   every changed record, before record streams and live queries see it.
// - One database per file in the process: opening a path that is open answers the same database.
//
// Everything belongs to the event loop of the thread that opened it; file work runs on workers.
class DocumentDatabase
{
public:
    using Stats = DatabaseCore::Stats;

    static QCoro::Task<StoreResult<DocumentDatabase>> open(QString path, OpenOptions options);
    static QCoro::Task<StoreResult<DocumentDatabase>> open(QString path)
    {
        return open(std::move(path), OpenOptions{});
    }
    // Closes the database when it is open here, then deletes its files.
    static QCoro::Task<StoreStatus> deleteDatabase(QString path);
    static bool databaseExists(const QString& path);

    // A handle to no database: only assignment, comparison, `isNull` and `isOpen` may be used.
    DocumentDatabase() = default;
    explicit DocumentDatabase(std::shared_ptr<DatabaseCore> core) : m_core(std::move(core)) {}

    bool isNull() const { return !m_core; }
    QString path() const { return m_core->path(); }
    std::optional<int> version() const { return m_core->version(); }
    bool isOpen() const { return m_core && m_core->isOpen(); }
    const Stats& stats() const { return m_core->stats(); }

    // Waits for pending writes, then closes. Later operations fail with Closed; listeners and
    // streams are completed.
    QCoro::Task<StoreStatus> close() const { return m_core->close(); }
    // Completes when every write made so far is on disk (or failed).
    QCoro::Task<StoreStatus> flush() const { return m_core->flush(); }

    QCoro::Task<StoreResult<std::optional<Record>>> get(QString store, QString key) const
    {
        return m_core->get(std::move(store), std::move(key));
    }
    // One entry per key, in the order given (absent for a missing key).
    QCoro::Task<StoreResult<std::vector<std::optional<Record>>>> getMany(QString store,
                                                                         QStringList keys) const
    {
        return m_core->getMany(std::move(store), std::move(keys));
    }
    // In key order (UTF-16 code-unit order).
    QCoro::Task<StoreResult<std::vector<Record>>> getAll(QString store) const
    {
        return m_core->getAll(std::move(store));
    }
    QCoro::Task<StoreResult<std::vector<Record>>> find(QString store, Finder finder) const
    {
        return m_core->find(std::move(store), std::move(finder));
    }
    QCoro::Task<StoreResult<QStringList>> keys(QString store) const
    {
        return m_core->keys(std::move(store));
    }
    QCoro::Task<StoreResult<int>> count(QString store) const
    {
        return m_core->count(std::move(store));
    }
    // Stores that hold at least one record.
    QStringList storeNames() const { return m_core->storeNames(); }

    QCoro::Task<StoreStatus> put(QString store, QString key, Json value) const;
    QCoro::Task<StoreStatus> putMany(QString store,
                                     std::vector<std::pair<QString, Json>> records) const;
    // Writes only when the key is free; answers whether it wrote.
    QCoro::Task<StoreResult<bool>> add(QString store, QString key, Json value) const;
    // Answers whether a record was there.
    QCoro::Task<StoreResult<bool>> remove(QString store, QString key) const
    {
        return m_core->remove(std::move(store), std::move(key));
    }
    // Deletes every record of the store; answers how many.
    QCoro::Task<StoreResult<int>> clear(QString store) const
    {
        return m_core->clear(std::move(store));
    }
    QCoro::Task<StoreResult<int>> removeWhere(QString store, Finder finder) const
    {
        return m_core->removeWhere(std::move(store), std::move(finder));
    }

    // Runs `body` on the current state and commits its writes when it answers no failure; a
    // failing (or throwing) body changes nothing. The body is synchronous: it must not wait.
    QCoro::Task<StoreStatus> transaction(std::function<StoreStatus(Transaction&)> body) const
    {
        return m_core->transaction(std::move(body));
    }

    ChangeListener
    addChangeListener(QString store,
                      std::function<void(const std::vector<RecordChange>&)> onChanges) const
    {
        return m_core->addChangeListener(std::move(store), std::move(onChanges));
    }
    // The record's current state first (absent when it does not exist), then its state after each
    // committed change.
    Stream<std::optional<Record>> watchRecord(QString store, QString key) const
    {
        return m_core->watchRecord(std::move(store), std::move(key));
    }
    // The query's current result first, then its result whenever a committed change altered it
    // (the changes of one turn are evaluated once).
    Stream<std::vector<Record>> watchQuery(QString store, Finder finder) const
    {
        return m_core->watchQuery(std::move(store), std::move(finder));
    }

    friend bool operator==(const DocumentDatabase& a, const DocumentDatabase& b)
    {
        return a.m_core == b.m_core;
    }

private:
    static QCoro::Task<StoreResult<DocumentDatabase>> openNew(QString path, OpenOptions options);

    std::shared_ptr<DatabaseCore> m_core;
};

} // namespace ondrel::docstore

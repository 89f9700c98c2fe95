#pragma once

#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/docstore/database_file.h"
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

class DatabaseCore;

// Drops `core` from the table of open databases (document_database.cpp).
void forgetOpenDatabase(const QString& path, const DatabaseCore* core);

// A registered change listener; destroying or cancelling it removes the listener.
class ChangeListener
{
public:
    ChangeListener() = default;
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;
    ChangeListener(ChangeListener&&) noexcept = default;
    ChangeListener& operator=(ChangeListener&& other) noexcept;
    ~ChangeListener();

    void cancel();
    bool isActive() const;

    struct Entry
    {
        QString store;
        std::function<void(const std::vector<RecordChange>&)> onChanges;
        std::function<void()> onClosed;
        bool active = true;
    };
    explicit ChangeListener(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}

private:
    std::shared_ptr<Entry> m_entry;
};

// The state of one open document database, shared by every DocumentDatabase handle of it. See
// DocumentDatabase for the behaviour; this class is its implementation.
class DatabaseCore : public std::enable_shared_from_this<DatabaseCore>
{
public:
    // What the database did, for tests and diagnostics.
    struct Stats
    {
        quint64 reads = 0;      // read operations (get, getMany, getAll, find, keys, count)
        quint64 keysRead = 0;   // keys asked for by get and getMany
        quint64 commits = 0;    // transactions that changed something
        quint64 fileWrites = 0; // journal appends and snapshot rewrites
        quint64 snapshots = 0;  // snapshot rewrites
    };

    // A database loaded from `image`; `journalLimit` 0 picks the default.
    static std::shared_ptr<DatabaseCore> make(QString path, DatabaseFile::Image image,
                                              qint64 journalLimit);

    ~DatabaseCore();
    DatabaseCore(const DatabaseCore&) = delete;
    DatabaseCore& operator=(const DatabaseCore&) = delete;

    QString path() const { return m_path; }
    // The stored version; absent for a database opened without one.
    std::optional<int> version() const { return m_version; }
    bool isOpen() const { return m_open; }
    const Stats& stats() const { return m_stats; }

    // Waits for pending writes, then closes. Later operations fail with Closed; listeners and
    // streams are completed.
    QCoro::Task<StoreStatus> close();
    // Completes when every write made so far is on disk (or failed).
    QCoro::Task<StoreStatus> flush();

    // --- reads
    QCoro::Task<StoreResult<std::optional<Record>>> get(QString store, QString key);
    // One entry per key, in the order given (absent for a missing key).
    QCoro::Task<StoreResult<std::vector<std::optional<Record>>>> getMany(QString store,
                                                                         QStringList keys);
    // In key order.
    QCoro::Task<StoreResult<std::vector<Record>>> getAll(QString store);
    QCoro::Task<StoreResult<std::vector<Record>>> find(QString store, Finder finder);
    QCoro::Task<StoreResult<QStringList>> keys(QString store);
    QCoro::Task<StoreResult<int>> count(QString store);
    // Stores that hold at least one record.
    QStringList storeNames() const;

    // --- writes (each one transaction)
    QCoro::Task<StoreStatus> put(QString store, QString key, Json value);
    QCoro::Task<StoreStatus> putMany(QString store, std::vector<std::pair<QString, Json>> records);
    // Writes only when the key is free; answers whether it wrote.
    QCoro::Task<StoreResult<bool>> add(QString store, QString key, Json value);
    // Answers whether a record was there.
    QCoro::Task<StoreResult<bool>> remove(QString store, QString key);
    // Deletes every record of the store; answers how many.
    QCoro::Task<StoreResult<int>> clear(QString store);
    QCoro::Task<StoreResult<int>> removeWhere(QString store, Finder finder);

    // Runs `body` on the current state and commits its writes when it answers no failure; a
    // failing (or throwing) body changes nothing. The body is synchronous: it must not wait.
    QCoro::Task<StoreStatus> transaction(std::function<StoreStatus(Transaction&)> body);

    // Records `version` as the stored version; completes when it is on disk.
    QCoro::Task<StoreStatus> setVersion(int version);

    // --- changes
    ChangeListener
    addChangeListener(QString store,
                      std::function<void(const std::vector<RecordChange>&)> onChanges);
    // The record's current state first (absent when it does not exist), then its state after each
    // committed change.
    Stream<std::optional<Record>> watchRecord(QString store, QString key);
    // The query's current result first, then its result whenever a committed change altered it
    // (changes of one turn are evaluated once).
    Stream<std::vector<Record>> watchQuery(QString store, Finder finder);

private:
    struct Writer;

    DatabaseCore(QString path, qint64 journalLimit);

    StoreStatus checkOpen() const;
    QCoro::Task<StoreStatus> readTurn();
    std::vector<Record> recordsOf(const QString& store) const;
    // Applies staged changes; answers the sequence number of their journal line (0 when nothing
    // changed).
    quint64 commit(const Transaction& transaction, std::optional<int> version = std::nullopt);
    QCoro::Task<StoreStatus> waitDurable(quint64 sequence);
    void startWriter();
    static QCoro::Task<void> runWriter(std::shared_ptr<DatabaseCore> self);
    void notifyClosed();

    QString m_path;
    qint64 m_journalLimit;
    bool m_open = true;
    StoreMap m_stores;
    std::optional<int> m_version;
    Stats m_stats;
    std::vector<std::shared_ptr<ChangeListener::Entry>> m_listeners;
    std::unique_ptr<Writer> m_writer;
};

} // namespace ondrel::docstore

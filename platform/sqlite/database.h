#pragma once

#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/connection.h"
#include "platform/sqlite/diagnostics.h"
#include "platform/sqlite/migrator.h"
#include "platform/sqlite/schema.h"
#include "platform/sqlite/serial_worker.h"
#include "platform/sqlite/table_update.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <typeindex>

namespace ondrel::sqlite {

// Runs on the raw connection right after the worker opened the file, before anything else.
using SetupRoutine = std::function<SqlResult<void>(Connection&)>;
using CreateStep = std::function<SqlResult<void>(Migrator&)>;
using UpgradeStep = std::function<SqlResult<void>(Migrator&, int from, int to)>;

struct OpeningDetails
{
    // The file's version before the open (0 for a new file).
    int versionBefore = 0;
    int versionNow = 0;
    bool wasCreated() const { return versionBefore == 0; }
    bool hadUpgrade() const { return versionBefore != 0 && versionBefore != versionNow; }
};
using BeforeOpenStep = std::function<SqlResult<void>(Migrator&, const OpeningDetails&)>;

// How a store brings its file to the declared schema. The creation and upgrade steps run inside
// one transaction together with the write of the new `user_version`, so a failed step leaves the
// file as it was. The before-open step runs after that transaction (foreign keys can only be
// switched on outside one).
struct MigrationStrategy
{
    // Empty: creates every declared entity.
    CreateStep onCreate;
    // Empty: every version change is refused.
    UpgradeStep onUpgrade;
    BeforeOpenStep beforeOpen;
};

struct DatabaseOptions
{
    // Drives the check for commits made by other connections; must outlive the database.
    Clock& clock;
    // The store's name, used in messages ("ondrel_messages_db").
    QString name = {};
    // The file; ":memory:" gives a private in-memory database.
    QString path = {};
    Schema schema = {};
    SetupRoutine setup = {};
    MigrationStrategy migration = {};
    std::vector<UpdateRule> updateRules = {};
    std::chrono::milliseconds busyTimeout{5000};
    // How often `PRAGMA data_version` is read while someone listens to table updates.
    std::chrono::milliseconds externalChangeInterval{1000};
};

// One SQLite database file: the facade lives on the event loop, the connection on a worker
// thread of its own, so no statement ever blocks the loop. The file opens lazily with the first
// statement (or `open()`): set-up routine, then the schema steps, then everything queued behind.
// An open that fails makes every later statement fail with the same error (a lock held by
// another connection excepted: the next statement tries again). Statements run one at a time in
// the order they were issued.
//
// Writes declare the tables they touch; once committed, those tables are announced through
// `tableUpdates`. Commits made by other connections are noticed through `PRAGMA data_version`
// while someone listens, and announced as "any table".
class Database : public std::enable_shared_from_this<Database>
{
    struct Passkey
    {
    };

public:
    static std::shared_ptr<Database> create(DatabaseOptions options);
    Database(Passkey, DatabaseOptions options);
    // Closes on the worker (blocking) when `close()` was not awaited before.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return m_options.name; }
    const QString& path() const { return m_options.path; }
    const Schema& schema() const { return m_options.schema; }

    // Opens now; the result of the open (also when it happened before).
    QCoro::Task<SqlResult<void>> open();

    QCoro::Task<SqlResult<Rows>> select(QString sql, std::vector<SqlValue> params = {});
    QCoro::Task<SqlResult<std::optional<Row>>> selectOne(QString sql,
                                                         std::vector<SqlValue> params = {});
    QCoro::Task<SqlResult<ExecResult>> execute(QString sql, std::vector<SqlValue> params = {},
                                               TableUpdates writes = {});
    // Several reads in one worker call (a page and its relations), inside one read transaction
    // so they all see one state of the file: one hop to the worker instead of one per
    // statement. The rows of each statement, in order; the first failure fails the batch.
    QCoro::Task<SqlResult<std::vector<Rows>>> selectBatch(std::vector<BoundStatement> statements);

    // Runs `body` on the worker inside one transaction (a batch): readers never see half of it,
    // and its writes are announced once, after the commit.
    template <typename T>
    QCoro::Task<SqlResult<T>> transaction(std::function<SqlResult<T>(Connection&)> body)
    {
        return runOnWorker<T>(std::move(body), true);
    }
    // Runs `body` on the worker outside a transaction (VACUUM, checkpoints, multi-step reads).
    template <typename T>
    QCoro::Task<SqlResult<T>> run(std::function<SqlResult<T>(Connection&)> body)
    {
        return runOnWorker<T>(std::move(body), false);
    }

    // Committed writes to any of `tables` (every table when empty), after each commit. While a
    // listener with `otherConnections` is attached, commits made by other connections are
    // looked for every `externalChangeInterval` and announced as "any table".
    Stream<TableUpdates> tableUpdates(QStringList tables = {}, bool otherConnections = true);
    // Announces writes the layer did not see (a store's own catch-up signal).
    void notifyUpdates(TableUpdates updates);
    // Reads `PRAGMA data_version` now and announces a change made by another connection.
    QCoro::Task<void> checkExternalChanges();

    // Finishes the queued statements, closes the connection on its worker and ends the worker.
    // Later statements fail with a "closed" error. Every call gets the same outcome.
    QCoro::Task<SqlResult<void>> close();
    bool isClosed() const { return m_closeStarted; }

    // Helpers that live exactly as long as this database (one per type), e.g. its checkpoint
    // scheduler. Event loop only.
    template <typename T> T* attachment() const
    {
        auto it = m_attachments.find(std::type_index(typeid(T)));
        return it == m_attachments.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <typename T> T& attach(std::shared_ptr<T> helper)
    {
        T& ref = *helper;
        m_attachments[std::type_index(typeid(T))] = std::move(helper);
        return ref;
    }

    Clock& clock() const { return m_options.clock; }

    // Statements run on the connection so far (counts queries in tests and benchmarks).
    quint64 statementCount() const;

private:
    struct Core;
    template <typename T> struct Outcome
    {
        SqlResult<T> result;
        TableUpdates updates;
        std::vector<DiagnosticNote> notes;
    };

    template <typename T>
    QCoro::Task<SqlResult<T>> runOnWorker(std::function<SqlResult<T>(Connection&)> body,
                                          bool inTransaction);
    // On the worker: opens when needed; the error every statement gets otherwise.
    static std::optional<SqliteError> enter(Core& core, bool stopped);
    // On the worker: what the job leaves for the event loop.
    static void leave(Core& core, TableUpdates& updates, std::vector<DiagnosticNote>& notes);
    // On the loop, after each job.
    void finishJob(TableUpdates updates, const std::vector<DiagnosticNote>& notes);
    void listenerJoined();
    void listenerLeft();
    static QCoro::Task<void> closeInBackground(std::shared_ptr<Database> self);

    DatabaseOptions m_options;
    std::unique_ptr<Core> m_core;
    std::unique_ptr<SerialWorker> m_worker;
    Subject<TableUpdates> m_updates;
    int m_listeners = 0;
    Timer m_externalCheck;
    bool m_checkInFlight = false;
    bool m_closeStarted = false;
    Completer<SqlResult<void>> m_closed;
    std::map<std::type_index, std::shared_ptr<void>> m_attachments;
};

// The worker-side state of a database. Only the worker thread touches it after construction.
struct Database::Core
{
    explicit Core(const DatabaseOptions& options) : options(options) {}
    const DatabaseOptions& options;
    std::unique_ptr<Connection> connection;
    std::optional<SqliteError> openError;
    bool closed = false;
    std::vector<DiagnosticNote> notes;
    std::optional<qint64> dataVersion;
    std::atomic<quint64> statements{0};
};

template <typename T>
QCoro::Task<SqlResult<T>> Database::runOnWorker(std::function<SqlResult<T>(Connection&)> body,
                                                bool inTransaction)
{
    auto self = shared_from_this(); // the database outlives the job it runs
    Core* core = m_core.get();
    auto job = [core, inTransaction, body = std::move(body)](bool stopped) -> Outcome<T> {
        Outcome<T> outcome{SqlResult<T>(std::unexpect, SqliteError()), {}, {}};
        if (auto refused = enter(*core, stopped)) {
            outcome.result = SqlResult<T>(std::unexpect, std::move(*refused));
            if (!stopped) {
                leave(*core, outcome.updates, outcome.notes);
            }
            return outcome;
        }
        if (inTransaction) {
            outcome.result = core->connection->transaction([&] { return body(*core->connection); });
        } else {
            outcome.result = body(*core->connection);
        }
        leave(*core, outcome.updates, outcome.notes);
        return outcome;
    };
    WorkerCall<Outcome<T>> call(*m_worker, std::move(job));
    Outcome<T> outcome = co_await call;
    self->finishJob(std::move(outcome.updates), outcome.notes);
    co_return std::move(outcome.result);
}

} // namespace ondrel::sqlite

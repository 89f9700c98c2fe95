#pragma once

#include "platform/sqlite/row.h"
#include "platform/sqlite/sqlite_error.h"
#include "platform/sqlite/table_update.h"

#include <QHash>
#include <QString>
#include <QUtf8StringView>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ondrel::sqlite {

// One row of a statement being stepped: column values straight from SQLite, nothing copied
// until asked. Valid only inside the visit it is handed to.
class RowCursor
{
public:
    int columnCount() const { return m_columnCount; }
    // The value as `Row` holds it.
    SqlValue value(int column) const;
    // Whether `value(column)` would equal `value`, without copying the column.
    bool valueEquals(int column, const SqlValue& value) const;
    // Every column equal to the row's values, in order (column names are not compared).
    bool sameValues(const Row& row) const;
    // Text of an ASCII or UTF-8 column, none for another type; the view dies with the visit.
    std::optional<QUtf8StringView> utf8(int column) const;
    Row toRow() const;
    // Appends the row's values to the result being gathered.
    void addTo(RowBuilder& builder) const;

private:
    friend class Connection;
    RowCursor(sqlite3_stmt* stmt, int columnCount,
              const std::shared_ptr<const QStringList>& columns)
        : m_stmt(stmt), m_columnCount(columnCount), m_columns(columns)
    {}
    sqlite3_stmt* m_stmt;
    int m_columnCount;
    const std::shared_ptr<const QStringList>& m_columns;
};

struct ExecResult
{
    // Rows inserted, changed or deleted by the statement (triggers included).
    qint64 changes = 0;
    qint64 lastInsertRowId = 0;
};

// One open SQLite connection. It belongs to its database's worker thread: every call, its
// prepared statements and its destruction happen there. Values are always bound; the SQL text
// is code (identifiers from fixed lists), never built from input.
class Connection
{
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens (creating when missing) the file at `path`; ":memory:" gives a private in-memory db.
    static SqlResult<std::unique_ptr<Connection>> open(const QString& path,
                                                       std::chrono::milliseconds busyTimeout);

    SqlResult<Rows> select(const QString& sql, const std::vector<SqlValue>& params = {});
    SqlResult<std::optional<Row>> selectOne(const QString& sql,
                                            const std::vector<SqlValue>& params = {});
    // Steps the statement and hands each row to `visit` without copying it; `visit` answers
    // false to stop early.
    SqlResult<void> forEachRow(const QString& sql, const std::vector<SqlValue>& params,
                               const std::function<bool(const RowCursor&)>& visit);
    // The first column of the first row, NULL when there is no row.
    SqlResult<SqlValue> selectValue(const QString& sql, const std::vector<SqlValue>& params = {});

    // Runs one statement. `writes` declares the tables it writes: they are announced to watchers
    // once the write is committed, unless the statement changed no row.
    SqlResult<ExecResult> execute(const QString& sql, const std::vector<SqlValue>& params = {},
                                  const TableUpdates& writes = {});

    // Runs statements that take no values (pragmas, DDL, VACUUM), several separated by ';'.
    SqlResult<void> executeScript(const QString& sql);

    SqlResult<int> userVersion();
    SqlResult<void> setUserVersion(int version);

    // Runs `body` (returning SqlResult<T>) atomically: BEGIN IMMEDIATE .. COMMIT at the outermost
    // level, a savepoint inside another transaction. A failed body rolls its changes back, and
    // the tables it wrote are not announced.
    template <typename F> auto transaction(F&& body) -> std::invoke_result_t<F&>;
    // The same for reads that must see one state of the file (a page and its relations):
    // BEGIN DEFERRED at the outermost level, so no write lock is taken.
    template <typename F> auto readTransaction(F&& body) -> std::invoke_result_t<F&>;

    bool inTransaction() const { return !m_pending.empty(); }

    // Announces writes done by means the layer cannot see (a statement run through the raw
    // handle); they travel with the current transaction, or at once when there is none.
    void announce(const TableUpdates& updates);
    // The committed writes not yet handed to watchers.
    TableUpdates takeCommittedUpdates();

    // Statements run since the connection was opened (a test counts queries with it).
    quint64 statementsRun() const { return m_statementsRun; }

    sqlite3* handle() const { return m_db; }

    SqliteError lastError(const QString& sql) const;

private:
    explicit Connection(sqlite3* db) : m_db(db) {}

    SqlResult<sqlite3_stmt*> prepare(const QString& sql);
    // Steps the statement, handing each row to `visit` (answers false to stop early).
    template <typename Visit>
    SqlResult<void> stepRows(const QString& sql, const std::vector<SqlValue>& params,
                             Visit&& visit);
    // The cached statement with `params` bound, ready to step; hand it to `release` when done.
    SqlResult<sqlite3_stmt*> prepareBound(const QString& sql, const std::vector<SqlValue>& params,
                                          std::vector<QByteArray>& texts);
    static void release(sqlite3_stmt* stmt);
    // Texts are bound as UTF-8 (the file's encoding, so SQLite compares them without converting
    // each); `texts` holds their bytes until the statement's bindings are cleared.
    SqlResult<void> bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params,
                         const QString& sql, std::vector<QByteArray>& texts);
    SqlResult<void> begin(bool immediate = true);
    // Both kinds of transaction: `immediate` takes the write lock at BEGIN.
    template <typename F> auto runTransaction(bool immediate, F& body) -> std::invoke_result_t<F&>;
    SqlResult<void> commit();
    void rollback();

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    // One entry per open transaction level: the writes it made so far.
    std::vector<TableUpdates> m_pending;
    TableUpdates m_committed;
    quint64 m_statementsRun = 0;
    int m_savepoints = 0;
};

template <typename F> auto Connection::transaction(F&& body) -> std::invoke_result_t<F&>
{
    return runTransaction(true, body);
}

template <typename F> auto Connection::readTransaction(F&& body) -> std::invoke_result_t<F&>
{
    return runTransaction(false, body);
}

template <typename F>
auto Connection::runTransaction(bool immediate, F& body) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    if (auto begun = begin(immediate); !begun) {
        return R(std::unexpect, begun.error());
    }
    R result = body();
    if (!result) {
        rollback();
        return result;
    }
    if (auto committed = commit(); !committed) {
        return R(std::unexpect, committed.error());
    }
    return result;
}

} // namespace ondrel::sqlite

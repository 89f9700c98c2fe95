#include "platform/sqlite/connection.h"

#include <QAnyStringView>
#include <cstring>
#include <sqlite3.h>

namespace ondrel::sqlite {

namespace {

// Prepared statements are kept per SQL text; a store uses a few dozen, so a generous cap only
// guards against code that builds many distinct texts (IN lists of varying length).
constexpr int maxCachedStatements = 256;

SqlValue readColumn(sqlite3_stmt* stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return SqlValue(qint64(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return SqlValue(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
        // The file holds UTF-8: read it as stored rather than have SQLite convert it first.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        const int bytes = sqlite3_column_bytes(stmt, index);
        return SqlValue(QString::fromUtf8(text, bytes));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, index));
        const int bytes = sqlite3_column_bytes(stmt, index);
        return SqlValue(QByteArray(data, bytes));
    }
    default:
        return SqlValue();
    }
}

} // namespace

Connection::~Connection()
{
    for (sqlite3_stmt* stmt : std::as_const(m_statements)) {
        sqlite3_finalize(stmt);
    }
    m_statements.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
    }
}

SqlResult<std::unique_ptr<Connection>> Connection::open(const QString& path,
                                                        std::chrono::milliseconds busyTimeout)
{
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        SqliteError error = SqliteError::fromSqlite(
            db ? sqlite3_extended_errcode(db) : rc,
            QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return std::unexpected(std::move(error));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, int(busyTimeout.count()));
    return std::unique_ptr<Connection>(new Connection(db));
}

SqliteError Connection::lastError(const QString& sql) const
{
    return SqliteError::fromSqlite(sqlite3_extended_errcode(m_db),
                                   QString::fromUtf8(sqlite3_errmsg(m_db)), sql);
}

SqlResult<sqlite3_stmt*> Connection::prepare(const QString& sql)
{
    if (auto it = m_statements.constFind(sql); it != m_statements.constEnd()) {
        return *it;
    }
    if (m_statements.size() >= maxCachedStatements) {
        for (sqlite3_stmt* stmt : std::as_const(m_statements)) {
            sqlite3_finalize(stmt);
        }
        m_statements.clear();
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        return std::unexpected(lastError(sql));
    }
    if (!stmt) {
        return std::unexpected(
            SqliteError::fromSqlite(SQLITE_MISUSE, QStringLiteral("empty statement"), sql));
    }
    m_statements.insert(sql, stmt);
    return stmt;
}

SqlResult<sqlite3_stmt*> Connection::prepareBound(const QString& sql,
                                                  const std::vector<SqlValue>& params,
                                                  std::vector<QByteArray>& texts)
{
    auto prepared = prepare(sql);
    if (!prepared) {
        return prepared;
    }
    sqlite3_stmt* stmt = *prepared;
    if (auto bound = bind(stmt, params, sql, texts); !bound) {
        release(stmt);
        return std::unexpected(bound.error());
    }
    ++m_statementsRun;
    return stmt;
}

void Connection::release(sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

SqlResult<void> Connection::bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params,
                                 const QString& sql, std::vector<QByteArray>& texts)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size())) {
        return std::unexpected(SqliteError::fromSqlite(
            SQLITE_RANGE,
            QStringLiteral("statement takes %1 values, %2 given").arg(expected).arg(params.size()),
            sql));
    }
    texts.reserve(params.size());
    for (int i = 0; i < int(params.size()); ++i) {
        const auto& storage = params[std::size_t(i)].storage();
        int rc = SQLITE_OK;
        if (const auto* v = std::get_if<qint64>(&storage)) {
            rc = sqlite3_bind_int64(stmt, i + 1, *v);
        } else if (const auto* v = std::get_if<double>(&storage)) {
            rc = sqlite3_bind_double(stmt, i + 1, *v);
        } else if (const auto* v = std::get_if<QString>(&storage)) {
            const QByteArray& utf8 = texts.emplace_back(v->toUtf8());
            rc = sqlite3_bind_text64(stmt, i + 1, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_STATIC, SQLITE_UTF8);
        } else if (const auto* v = std::get_if<QByteArray>(&storage)) {
            rc = sqlite3_bind_blob64(stmt, i + 1, v->constData(), sqlite3_uint64(v->size()),
                                     SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt, i + 1);
        }
        if (rc != SQLITE_OK) {
            return std::unexpected(lastError(sql));
        }
    }
    return {};
}

SqlValue RowCursor::value(int column) const
{
    return readColumn(m_stmt, column);
}

bool RowCursor::valueEquals(int column, const SqlValue& value) const
{
    const SqlValue::Storage& stored = value.storage();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        const auto* v = std::get_if<qint64>(&stored);
        return v && *v == qint64(sqlite3_column_int64(m_stmt, column));
    }
    case SQLITE_FLOAT: {
        const auto* v = std::get_if<double>(&stored);
        return v && *v == sqlite3_column_double(m_stmt, column);
    }
    case SQLITE_TEXT: {
        const auto* v = std::get_if<QString>(&stored);
        if (!v) {
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        return QAnyStringView::equal(QUtf8StringView(text, bytes), QStringView(*v));
    }
    case SQLITE_BLOB: {
        const auto* v = std::get_if<QByteArray>(&stored);
        if (!v) {
            return false;
        }
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        const int bytes = sqlite3_column_bytes(m_stmt, column);
        return v->size() == bytes && (bytes == 0 || std::memcmp(v->constData(), data, bytes) == 0);
    }
    default:
        return value.isNull();
    }
}

bool RowCursor::sameValues(const Row& row) const
{
    if (row.columnCount() != m_columnCount) {
        return false;
    }
    for (int i = 0; i < m_columnCount; ++i) {
        if (!valueEquals(i, row.value(i))) {
            return false;
        }
    }
    return true;
}

std::optional<QUtf8StringView> RowCursor::utf8(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QUtf8StringView(text, sqlite3_column_bytes(m_stmt, column));
}

void RowCursor::addTo(RowBuilder& builder) const
{
    for (int i = 0; i < m_columnCount; ++i) {
        builder.add(readColumn(m_stmt, i));
    }
}

Row RowCursor::toRow() const
{
    RowBuilder builder(m_columns, m_columnCount, 1);
    addTo(builder);
    return builder.takeFirst();
}

template <typename Visit>
SqlResult<void> Connection::stepRows(const QString& sql, const std::vector<SqlValue>& params,
                                     Visit&& visit)
{
    std::vector<QByteArray> texts; // bound without a copy: kept until the bindings are cleared
    auto prepared = prepareBound(sql, params, texts);
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    sqlite3_stmt* stmt = *prepared;
    std::shared_ptr<const QStringList> columns;
    const int columnCount = sqlite3_column_count(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            SqliteError error = lastError(sql);
            release(stmt);
            return std::unexpected(std::move(error));
        }
        if (!columns) {
            // The names are shared by every row of the result.
            QStringList names;
            names.reserve(columnCount);
            for (int i = 0; i < columnCount; ++i) {
                names.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
            }
            columns = std::make_shared<const QStringList>(std::move(names));
        }
        if (!visit(RowCursor(stmt, columnCount, columns))) {
            break;
        }
    }
    release(stmt);
    return {};
}

SqlResult<void> Connection::forEachRow(const QString& sql, const std::vector<SqlValue>& params,
                                       const std::function<bool(const RowCursor&)>& visit)
{
    return stepRows(sql, params, visit);
}

SqlResult<Rows> Connection::select(const QString& sql, const std::vector<SqlValue>& params)
{
    std::optional<RowBuilder> builder;
    auto stepped = stepRows(sql, params, [&builder](const RowCursor& row) {
        if (!builder) {
            builder.emplace(row.m_columns, row.columnCount());
        }
        row.addTo(*builder);
        return true;
    });
    if (!stepped) {
        return std::unexpected(stepped.error());
    }
    return builder ? builder->takeRows() : Rows();
}

SqlResult<std::optional<Row>> Connection::selectOne(const QString& sql,
                                                    const std::vector<SqlValue>& params)
{
    std::optional<Row> first;
    auto stepped = forEachRow(sql, params, [&first](const RowCursor& row) {
        first = row.toRow();
        return false; // the first row is all that is asked for
    });
    if (!stepped) {
        return std::unexpected(stepped.error());
    }
    return first;
}

SqlResult<SqlValue> Connection::selectValue(const QString& sql, const std::vector<SqlValue>& params)
{
    auto row = selectOne(sql, params);
    if (!row) {
        return std::unexpected(row.error());
    }
    if (!*row) {
        return SqlValue();
    }
    return (*row)->value(0);
}

SqlResult<ExecResult> Connection::execute(const QString& sql, const std::vector<SqlValue>& params,
                                          const TableUpdates& writes)
{
    std::vector<QByteArray> texts; // bound without a copy: kept until the bindings are cleared
    auto prepared = prepareBound(sql, params, texts);
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    sqlite3_stmt* stmt = *prepared;
    const sqlite3_int64 before = sqlite3_total_changes64(m_db);
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt); // RETURNING rows and pragmas that answer are ignored here
    }
    if (rc != SQLITE_DONE) {
        SqliteError error = lastError(sql);
        release(stmt);
        return std::unexpected(std::move(error));
    }
    ExecResult result;
    result.changes = qint64(sqlite3_total_changes64(m_db) - before);
    result.lastInsertRowId = qint64(sqlite3_last_insert_rowid(m_db));
    release(stmt);
    if (result.changes > 0 && !writes.empty()) {
        announce(writes);
    }
    return result;
}

SqlResult<void> Connection::executeScript(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    ++m_statementsRun;
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        SqliteError error =
            SqliteError::fromSqlite(sqlite3_extended_errcode(m_db),
                                    QString::fromUtf8(message ? message : sqlite3_errstr(rc)), sql);
        sqlite3_free(message);
        return std::unexpected(std::move(error));
    }
    return {};
}

SqlResult<int> Connection::userVersion()
{
    auto value = selectValue(QStringLiteral("PRAGMA user_version"));
    if (!value) {
        return std::unexpected(value.error());
    }
    return int(value->toInteger().value_or(0));
}

SqlResult<void> Connection::setUserVersion(int version)
{
    // A pragma takes no bound values; the version is an integer from the code's own schema.
    return executeScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void Connection::announce(const TableUpdates& updates)
{
    if (m_pending.empty()) {
        mergeUpdates(m_committed, updates);
    } else {
        mergeUpdates(m_pending.back(), updates);
    }
}

TableUpdates Connection::takeCommittedUpdates()
{
    return std::exchange(m_committed, {});
}

SqlResult<void> Connection::begin(bool immediate)
{
    SqlResult<void> begun;
    if (m_pending.empty()) {
        begun = executeScript(immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                        : QStringLiteral("BEGIN DEFERRED"));
    } else {
        begun = executeScript(QStringLiteral("SAVEPOINT s%1").arg(++m_savepoints));
    }
    if (begun) {
        m_pending.emplace_back();
    } else if (!m_pending.empty()) {
        --m_savepoints;
    }
    return begun;
}

SqlResult<void> Connection::commit()
{
    if (m_pending.size() > 1) {
        auto released = executeScript(QStringLiteral("RELEASE s%1").arg(m_savepoints));
        if (!released) {
            rollback();
            return released;
        }
        --m_savepoints;
        TableUpdates inner = std::move(m_pending.back());
        m_pending.pop_back();
        mergeUpdates(m_pending.back(), inner);
        return {};
    }
    auto committed = executeScript(QStringLiteral("COMMIT"));
    if (!committed) {
        rollback();
        return committed;
    }
    TableUpdates done = std::move(m_pending.back());
    m_pending.pop_back();
    mergeUpdates(m_committed, done);
    return {};
}

void Connection::rollback()
{
    if (m_pending.empty()) {
        return;
    }
    if (m_pending.size() > 1) {
        // Undo the savepoint's work, then drop the savepoint itself.
        executeScript(QStringLiteral("ROLLBACK TO s%1").arg(m_savepoints));
        executeScript(QStringLiteral("RELEASE s%1").arg(m_savepoints));
        --m_savepoints;
    } else if (!sqlite3_get_autocommit(m_db)) {
        executeScript(QStringLiteral("ROLLBACK"));
    }
    m_pending.pop_back();
}

} // namespace ondrel::sqlite

#pragma once

#include "platform/sqlite/connection.h"
#include "platform/sqlite/diagnostics.h"
#include "platform/sqlite/schema.h"

#include <QSet>
#include <functional>

namespace ondrel::sqlite {

// What the creation, upgrade and before-open steps of a store work with while it opens: the
// store's declared schema and its connection. It lives on the store's worker for the duration of
// the open. Log lines and events are kept and handed to the diagnostics hooks on the event loop
// when the open is over.
class Migrator
{
public:
    Migrator(Connection& connection, Schema schema, QString databaseName);

    Connection& connection() { return m_connection; }
    const Schema& schema() const { return m_schema; }
    const QString& databaseName() const { return m_databaseName; }
    const std::vector<SchemaEntity>& entities() const { return m_schema.entities; }

    SqlResult<void> createTable(const TableDecl& table);
    // Creates the entity unless an object of that name and kind exists.
    SqlResult<void> createIfNotExists(const SchemaEntity& entity);
    // ALTER TABLE ... ADD COLUMN with the column's declaration.
    SqlResult<void> addColumn(const TableDecl& table, const ColumnDecl& column);
    SqlResult<bool> exists(const QString& kind, const QString& name);
    // The column names the file's table has now.
    SqlResult<QSet<QString>> columnNames(const QString& table);

    SqlResult<ExecResult> execute(const QString& sql, const std::vector<SqlValue>& params = {});
    SqlResult<Rows> select(const QString& sql, const std::vector<SqlValue>& params = {});

    // Runs `step` inside a savepoint: when it fails, the file is as it was before the step.
    SqlResult<void> attempt(const std::function<SqlResult<void>()>& step);

    void log(LogLevel level, QString tag, QString message,
             std::optional<SqliteError> error = std::nullopt);
    // A line with its context entries ("step" = what failed).
    void log(LogRecord record);
    void report(QString event, EventProperties properties);
    std::vector<DiagnosticNote> takeNotes() { return std::exchange(m_notes, {}); }

private:
    Connection& m_connection;
    Schema m_schema;
    QString m_databaseName;
    std::vector<DiagnosticNote> m_notes;
};

} // namespace ondrel::sqlite

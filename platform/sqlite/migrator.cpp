#include "platform/sqlite/migrator.h"

#include <QSet>

namespace ondrel::sqlite {

Migrator::Migrator(Connection& connection, Schema schema, QString databaseName)
    : m_connection(connection), m_schema(std::move(schema)), m_databaseName(std::move(databaseName))
{}

SqlResult<void> Migrator::createTable(const TableDecl& table)
{
    return m_connection.executeScript(table.createStatement(true));
}

SqlResult<bool> Migrator::exists(const QString& kind, const QString& name)
{
    auto value = m_connection.selectValue(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ? AND name = ?"),
        {kind, name});
    if (!value) {
        return std::unexpected(value.error());
    }
    return value->toInteger().value_or(0) > 0;
}

SqlResult<void> Migrator::createIfNotExists(const SchemaEntity& entity)
{
    if (const auto* table = std::get_if<TableDecl>(&entity)) {
        return createTable(*table);
    }
    auto present = exists(entityKind(entity), entityName(entity));
    if (!present) {
        return std::unexpected(present.error());
    }
    if (*present) {
        return {};
    }
    const QString sql = std::visit(
        [](const auto& e) -> QString {
            if constexpr (requires { e.createStatement(); }) {
                return e.createStatement();
            } else {
                return e.createStatement;
            }
        },
        entity);
    return m_connection.executeScript(sql);
}

SqlResult<void> Migrator::addColumn(const TableDecl& table, const ColumnDecl& column)
{
    return m_connection.executeScript(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table.name) +
                                      QStringLiteral(" ADD COLUMN ") +
                                      quoteIdentifier(column.name) + QLatin1Char(' ') +
                                      column.definition);
}

SqlResult<QSet<QString>> Migrator::columnNames(const QString& table)
{
    // The table name is bound: pragma_table_info takes it as an argument.
    auto rows =
        m_connection.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!rows) {
        return std::unexpected(rows.error());
    }
    QSet<QString> names;
    for (const auto& row : *rows) {
        names.insert(row.text(u"name").value_or(QString()));
    }
    return names;
}

SqlResult<ExecResult> Migrator::execute(const QString& sql, const std::vector<SqlValue>& params)
{
    return m_connection.execute(sql, params);
}

SqlResult<Rows> Migrator::select(const QString& sql, const std::vector<SqlValue>& params)
{
    return m_connection.select(sql, params);
}

SqlResult<void> Migrator::attempt(const std::function<SqlResult<void>()>& step)
{
    return m_connection.transaction(step);
}

void Migrator::log(LogLevel level, QString tag, QString message, std::optional<SqliteError> error)
{
    DiagnosticNote note;
    note.log = LogRecord{level, std::move(tag), std::move(message), std::move(error), {}};
    m_notes.push_back(std::move(note));
}

void Migrator::log(LogRecord record)
{
    DiagnosticNote note;
    note.log = std::move(record);
    m_notes.push_back(std::move(note));
}

void Migrator::report(QString event, EventProperties properties)
{
    DiagnosticNote note;
    note.event = std::move(event);
    note.properties = std::move(properties);
    m_notes.push_back(std::move(note));
}

} // namespace ondrel::sqlite

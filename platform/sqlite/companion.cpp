#include "platform/sqlite/companion.h"

#include <algorithm>
#include <compare>

namespace ondrel::sqlite {

namespace {

QString upper(const ColumnDecl& column)
{
    return column.definition.toUpper();
}

bool isNotNull(const ColumnDecl& column)
{
    const QString text = upper(column);
    if (text.contains(QStringLiteral("NOT NULL"))) {
        return true;
    }
    // A key column other than the rowid alias is treated as required too.
    return text.contains(QStringLiteral("PRIMARY KEY")) &&
           !text.startsWith(QStringLiteral("INTEGER"));
}

// Present columns must exist and respect NOT NULL.
SqlResult<void> checkPresent(const TableDecl& table, const Companion& values)
{
    QStringList unknown;
    QStringList nulls;
    for (const auto& [name, value] : values.values()) {
        const ColumnDecl* column = table.column(name);
        if (!column) {
            unknown.append(fieldName(name));
        } else if (value.isNull() && isNotNull(*column)) {
            nulls.append(fieldName(name));
        }
    }
    if (!unknown.isEmpty()) {
        return std::unexpected(SqliteError::mapping(table.name + QStringLiteral(" has no field ") +
                                                    unknown.join(QStringLiteral(", "))));
    }
    if (!nulls.isEmpty()) {
        return std::unexpected(SqliteError::mapping(table.name + QStringLiteral(": ") +
                                                    nulls.join(QStringLiteral(", ")) +
                                                    QStringLiteral(" cannot be null")));
    }
    return {};
}

} // namespace

Companion Companion::ofColumns(const QStringList& names, std::vector<SqlValue> values)
{
    Q_ASSERT(std::size_t(names.size()) == values.size());
    Companion companion;
    companion.m_values.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        companion.m_values.emplace_back(names[qsizetype(i)], std::move(values[i]));
    }
    return companion;
}

Companion& Companion::set(const QString& column, SqlValue value)
{
    for (auto& [name, existing] : m_values) {
        if (name == column) {
            existing = std::move(value);
            return *this;
        }
    }
    m_values.emplace_back(column, std::move(value));
    return *this;
}

const SqlValue* Companion::find(QStringView column) const
{
    for (const auto& [name, value] : m_values) {
        if (name == column) {
            return &value;
        }
    }
    return nullptr;
}

bool beforeInSqliteOrder(const QString& a, const QString& b)
{
    auto key = [](char16_t unit) -> char32_t {
        return unit < 0xD800 ? unit : unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
    };
    return std::lexicographical_compare(
        a.cbegin(), a.cend(), b.cbegin(), b.cend(),
        [&](QChar x, QChar y) { return key(x.unicode()) < key(y.unicode()); });
}

int compareInSqliteOrder(QStringView a, QUtf8StringView b)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(b.data());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        if (x >= 0x80 || bytes[i] >= 0x80) {
            // Past the ASCII both begin with, the bytes of UTF-8 order as the code points do.
            const QByteArray rest = a.mid(i).toUtf8();
            const auto* own = reinterpret_cast<const unsigned char*>(rest.constData());
            const auto order = std::lexicographical_compare_three_way(own, own + rest.size(),
                                                                      bytes + i, bytes + b.size());
            return order < 0 ? -1 : order > 0 ? 1 : 0;
        }
        if (x != bytes[i]) {
            return x < bytes[i] ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

QString placeholderList(qsizetype count)
{
    QString list;
    list.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0) {
            list += QLatin1String(", ");
        }
        list += QLatin1Char('?');
    }
    return list;
}

QString fieldName(QStringView column)
{
    QString field;
    bool upperNext = false;
    for (QChar c : column) {
        if (c == QLatin1Char('_')) {
            upperNext = !field.isEmpty();
            continue;
        }
        field.append(upperNext ? c.toUpper() : c);
        upperNext = false;
    }
    return field;
}

bool isRequiredOnInsert(const ColumnDecl& column)
{
    const QString text = upper(column);
    if (text.contains(QStringLiteral("DEFAULT")) || text.contains(QStringLiteral("GENERATED"))) {
        return false;
    }
    if (text.startsWith(QStringLiteral("INTEGER")) &&
        text.contains(QStringLiteral("PRIMARY KEY"))) {
        return false; // the rowid fills it
    }
    return isNotNull(column);
}

QStringList primaryKey(const TableDecl& table)
{
    QStringList key;
    for (const auto& column : table.columns) {
        if (upper(column).contains(QStringLiteral("PRIMARY KEY"))) {
            key.append(column.name);
        }
    }
    if (!key.isEmpty()) {
        return key;
    }
    for (const auto& constraint : table.constraints) {
        const QString text = constraint.simplified();
        if (!text.toUpper().startsWith(QStringLiteral("PRIMARY KEY"))) {
            continue;
        }
        const auto open = text.indexOf(QLatin1Char('('));
        const auto close = text.indexOf(QLatin1Char(')'), open);
        for (const auto& part : text.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
            QString name = part.trimmed();
            name.remove(QLatin1Char('"'));
            key.append(name.section(QLatin1Char(' '), 0, 0));
        }
    }
    return key;
}

SqlResult<BoundStatement> insertStatement(const TableDecl& table, const Companion& row,
                                          InsertMode mode)
{
    if (auto checked = checkPresent(table, row); !checked) {
        return std::unexpected(checked.error());
    }
    QStringList missing;
    for (const auto& column : table.columns) {
        if (isRequiredOnInsert(column) && !row.has(column.name)) {
            missing.append(fieldName(column.name));
        }
    }
    if (!missing.isEmpty()) {
        return std::unexpected(SqliteError::mapping(QStringLiteral("Insert into ") + table.name +
                                                    QStringLiteral(" is missing required ") +
                                                    missing.join(QStringLiteral(", "))));
    }
    BoundStatement statement;
    QStringList columns;
    for (const auto& [name, value] : row.values()) {
        columns.append(quoteIdentifier(name));
        statement.values.push_back(value);
    }
    const QString verb = mode == InsertMode::InsertOrIgnore
                             ? QStringLiteral("INSERT OR IGNORE INTO ")
                             : QStringLiteral("INSERT INTO ");
    if (columns.isEmpty()) {
        statement.sql = verb + quoteIdentifier(table.name) + QStringLiteral(" DEFAULT VALUES");
        return statement;
    }
    statement.sql = verb + quoteIdentifier(table.name) + QStringLiteral(" (") +
                    columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                    placeholderList(columns.size()) + QLatin1Char(')');
    if (mode == InsertMode::Upsert) {
        const QStringList key = primaryKey(table);
        QStringList quotedKey;
        QStringList assignments;
        for (const auto& name : key) {
            quotedKey.append(quoteIdentifier(name));
        }
        for (const auto& [name, value] : row.values()) {
            if (!key.contains(name)) {
                assignments.append(quoteIdentifier(name) + QStringLiteral(" = excluded.") +
                                   quoteIdentifier(name));
            }
        }
        statement.sql += QStringLiteral(" ON CONFLICT(") + quotedKey.join(QStringLiteral(", ")) +
                         QLatin1Char(')') +
                         (assignments.isEmpty() ? QStringLiteral(" DO NOTHING")
                                                : QStringLiteral(" DO UPDATE SET ") +
                                                      assignments.join(QStringLiteral(", ")));
    }
    return statement;
}

SqlResult<BoundStatement> updateStatement(const TableDecl& table, const Companion& changes,
                                          const Companion& key)
{
    if (changes.isEmpty() || key.isEmpty()) {
        return std::unexpected(
            SqliteError::mapping(QStringLiteral("Update of ") + table.name +
                                 QStringLiteral(" needs at least one value and one key column")));
    }
    for (const Companion* part : {&changes, &key}) {
        if (auto checked = checkPresent(table, *part); !checked) {
            return std::unexpected(checked.error());
        }
    }
    BoundStatement statement;
    QStringList assignments;
    QStringList conditions;
    for (const auto& [name, value] : changes.values()) {
        assignments.append(quoteIdentifier(name) + QStringLiteral(" = ?"));
        statement.values.push_back(value);
    }
    for (const auto& [name, value] : key.values()) {
        conditions.append(quoteIdentifier(name) + QStringLiteral(" = ?"));
        statement.values.push_back(value);
    }
    statement.sql = QStringLiteral("UPDATE ") + quoteIdentifier(table.name) +
                    QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

} // namespace ondrel::sqlite

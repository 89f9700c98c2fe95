#pragma once

#include "platform/sqlite/schema.h"
#include "platform/sqlite/sql_value.h"
#include "platform/sqlite/sqlite_error.h"

#include <QStringList>
#include <QUtf8StringView>
#include <utility>
#include <vector>

namespace ondrel::sqlite {

// The values of a write: each column either absent (left out of the statement) or present,
// possibly as NULL. It serves inserts, upserts and partial updates alike.
class Companion
{
public:
    // Every column present, `names[i]` taking `values[i]`: a mapped row written whole. The names
    // are a row type's distinct column list.
    static Companion ofColumns(const QStringList& names, std::vector<SqlValue> values);

    Companion& set(const QString& column, SqlValue value);
    bool has(QStringView column) const { return find(column) != nullptr; }
    const SqlValue* find(QStringView column) const;
    const std::vector<std::pair<QString, SqlValue>>& values() const { return m_values; }
    bool isEmpty() const { return m_values.empty(); }

private:
    std::vector<std::pair<QString, SqlValue>> m_values;
};

// A statement with its values, ready for `execute`.
struct BoundStatement
{
    QString sql;
    std::vector<SqlValue> values;
};

enum class InsertMode {
    Insert,
    InsertOrIgnore,
    // ON CONFLICT of the primary key: the present non-key columns take the new values.
    Upsert,
};

// "?, ?, ?": `count` bound-value marks for a VALUES or IN list (empty for none).
QString placeholderList(qsizetype count);

// SQLite's order of texts (bytes of UTF-8, so code points: its BINARY collation) for UTF-16
// texts: code units from U+E000 up sort below the surrogates that make up the code points past
// U+FFFF.
bool beforeInSqliteOrder(const QString& a, const QString& b);
// The same order between a text and UTF-8 read from a row: below, equal or above zero.
int compareInSqliteOrder(QStringView a, QUtf8StringView b);

// "payload_json" -> "payloadJson": how messages name a column.
QString fieldName(QStringView column);

// Whether an insert must give the column: NOT NULL without a default (an INTEGER PRIMARY KEY
// fills itself).
bool isRequiredOnInsert(const ColumnDecl& column);
// The primary-key columns, from the column or table constraints.
QStringList primaryKey(const TableDecl& table);

// Checked before any SQL runs: every present column must be declared, a NOT NULL column cannot
// be given NULL, and an insert must give every required column. The error names the fields.
SqlResult<BoundStatement> insertStatement(const TableDecl& table, const Companion& row,
                                          InsertMode mode = InsertMode::Insert);
// UPDATE of the present columns of `changes` in the rows matching every column of `key`.
SqlResult<BoundStatement> updateStatement(const TableDecl& table, const Companion& changes,
                                          const Companion& key);

} // namespace ondrel::sqlite

#pragma once

#include "platform/sqlite/sql_value.h"
#include "platform/sqlite/sqlite_error.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace ondrel::sqlite {

// One result row: the column names (shared by every row of a result) and the values. Plain data,
// safe to move between the worker and the event loop.
class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, std::vector<SqlValue> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {}

    int columnCount() const { return int(m_values.size()); }
    QStringList columns() const { return m_columns ? *m_columns : QStringList(); }
    int indexOf(QStringView column) const;

    const SqlValue& value(int index) const;
    // NULL when the row has no such column.
    const SqlValue& value(QStringView column) const;
    bool isNull(QStringView column) const { return value(column).isNull(); }

    // Nullable reads: none for NULL, for a missing column and for a value of another type.
    std::optional<qint64> integer(QStringView column) const { return value(column).toInteger(); }
    std::optional<double> real(QStringView column) const { return value(column).toReal(); }
    std::optional<QString> text(QStringView column) const { return value(column).toText(); }
    std::optional<QByteArray> blob(QStringView column) const { return value(column).toBlob(); }

    // Required reads: a mapping error naming the column when it is absent, NULL or mistyped.
    SqlResult<qint64> requireInteger(QStringView column) const;
    SqlResult<double> requireReal(QStringView column) const;
    SqlResult<QString> requireText(QStringView column) const;
    SqlResult<QByteArray> requireBlob(QStringView column) const;

    friend bool operator==(const Row& a, const Row& b);

private:
    SqliteError mappingError(QStringView column, const char* wanted) const;

    std::shared_ptr<const QStringList> m_columns;
    std::vector<SqlValue> m_values;
};

using Rows = std::vector<Row>;

// Reads a row by position for a row type that selects its columns in one fixed order. A required
// column found NULL reads as empty text or zero and is remembered, so the type maps every field
// in one pass and then refuses the row naming the first such column.
class PositionalRow
{
public:
    // A mapping error when the row has fewer columns than `names`; `table` names the rows in it.
    static SqlResult<PositionalRow> of(const Row& row, const QStringList& names, QString table);

    const SqlValue& required(int index);
    QString text(int index) { return required(index).toText().value_or(QString()); }
    qint64 integer(int index) { return required(index).toInteger().value_or(0); }
    bool flag(int index) { return integer(index) != 0; }
    // A nullable column.
    std::optional<QString> optText(int index) const { return m_row->value(index).toText(); }
    std::optional<qint64> optInteger(int index) const { return m_row->value(index).toInteger(); }

    // `mapped`, or the error naming the first required column that was NULL.
    template <typename T> SqlResult<T> finish(T mapped) const
    {
        if (m_missing) {
            return std::unexpected(missingError());
        }
        return mapped;
    }

private:
    PositionalRow(const Row& row, const QStringList& names, QString table)
        : m_row(&row), m_names(&names), m_table(std::move(table))
    {}
    SqliteError missingError() const;

    const Row* m_row;
    const QStringList* m_names;
    QString m_table;
    std::optional<int> m_missing;
};

} // namespace ondrel::sqlite

#pragma once

#include "platform/sqlite/sql_value.h"
#include "platform/sqlite/sqlite_error.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::sqlite {

// The shared storage of rows (row.cpp).
class RowBlock;

// One result row: the column names (shared by every row of a result) and the values. Plain data,
// safe to move between the worker and the event loop.
//
// The rows of one result keep their values side by side in a few shared blocks rather than one
// allocation per row; a block is read-only once built and goes with its last row. A row moved
// keeps its place in the block; a row copied from a block of several rows takes its own copy of
// its values, so a row kept on its own never holds the rest of its result in memory.
class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> columns, std::vector<SqlValue> values);
    Row(const Row& other);
    Row(Row&& other) noexcept
        : m_block(std::exchange(other.m_block, nullptr)),
          m_values(std::exchange(other.m_values, nullptr)), m_count(std::exchange(other.m_count, 0))
    {}
    Row& operator=(const Row& other);
    Row& operator=(Row&& other) noexcept;
    ~Row();

    int columnCount() const { return m_count; }
    QStringList columns() const;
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
    friend class RowBuilder;
    // Takes over one reference to `block`.
    Row(RowBlock* block, const SqlValue* values, int count)
        : m_block(block), m_values(values), m_count(count)
    {}
    const QStringList* columnList() const;
    SqliteError mappingError(QStringView column, const char* wanted) const;

    RowBlock* m_block = nullptr;
    const SqlValue* m_values = nullptr;
    int m_count = 0;
};

using Rows = std::vector<Row>;

// Gathers the rows of one result as they are stepped: the values of a row, column by column,
// into blocks that grow from a few rows up to a bounded size, then every row at once.
class RowBuilder
{
public:
    RowBuilder(std::shared_ptr<const QStringList> columns, int columnCount,
               qsizetype firstBlockRows = 4);
    ~RowBuilder();
    RowBuilder(const RowBuilder&) = delete;
    RowBuilder& operator=(const RowBuilder&) = delete;

    // The next value of the row being gathered; a row is whole after `columnCount` values.
    void add(SqlValue value);
    // Every whole row gathered, in order; the builder is empty afterwards.
    Rows takeRows();
    // The first row gathered (an empty row when none was).
    Row takeFirst();

private:
    RowBlock* startBlock();

    std::shared_ptr<const QStringList> m_columns;
    int m_columnCount;
    qsizetype m_nextBlockRows;
    std::vector<RowBlock*> m_blocks;
    qsizetype m_valuesAdded = 0;
};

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

#include "platform/sqlite/row.h"

namespace ondrel::sqlite {

namespace {
const SqlValue& nullValue()
{
    static const SqlValue value;
    return value;
}
} // namespace

int Row::indexOf(QStringView column) const
{
    if (!m_columns) {
        return -1;
    }
    for (int i = 0; i < m_columns->size(); ++i) {
        if (m_columns->at(i) == column) {
            return i;
        }
    }
    return -1;
}

const SqlValue& Row::value(int index) const
{
    if (index < 0 || index >= int(m_values.size())) {
        return nullValue();
    }
    return m_values[std::size_t(index)];
}

const SqlValue& Row::value(QStringView column) const
{
    return value(indexOf(column));
}

SqliteError Row::mappingError(QStringView column, const char* wanted) const
{
    const int index = indexOf(column);
    const QString found = index < 0 ? QStringLiteral("no such column") : value(index).typeName();
    return SqliteError::mapping(QStringLiteral("Column %1: expected %2, found %3")
                                    .arg(column.toString(), QLatin1String(wanted), found));
}

SqlResult<qint64> Row::requireInteger(QStringView column) const
{
    if (auto v = integer(column)) {
        return *v;
    }
    return std::unexpected(mappingError(column, "integer"));
}

SqlResult<double> Row::requireReal(QStringView column) const
{
    if (auto v = real(column)) {
        return *v;
    }
    return std::unexpected(mappingError(column, "real"));
}

SqlResult<QString> Row::requireText(QStringView column) const
{
    if (auto v = text(column)) {
        return *v;
    }
    return std::unexpected(mappingError(column, "text"));
}

SqlResult<QByteArray> Row::requireBlob(QStringView column) const
{
    if (auto v = blob(column)) {
        return *v;
    }
    return std::unexpected(mappingError(column, "blob"));
}

SqlResult<PositionalRow> PositionalRow::of(const Row& row, const QStringList& names, QString table)
{
    if (row.columnCount() < names.size()) {
        return std::unexpected(SqliteError::mapping(
            QStringLiteral("a %1 row needs %2 columns").arg(table).arg(names.size())));
    }
    return PositionalRow(row, names, std::move(table));
}

const SqlValue& PositionalRow::required(int index)
{
    const SqlValue& value = m_row->value(index);
    if (value.isNull() && !m_missing) {
        m_missing = index;
    }
    return value;
}

SqliteError PositionalRow::missingError() const
{
    return SqliteError::mapping(
        QStringLiteral("column %1 of %2 is NULL").arg(m_names->at(*m_missing), m_table));
}

bool operator==(const Row& a, const Row& b)
{
    if (a.m_values != b.m_values) {
        return false;
    }
    if (a.m_columns == b.m_columns) {
        return true;
    }
    return a.columns() == b.columns();
}

} // namespace ondrel::sqlite

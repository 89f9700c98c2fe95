#include "platform/sqlite/row.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace ondrel::sqlite {

// The values of one or more rows in one allocation: this header, then the values. Counted by
// the rows that point into it; written only while it is being built.
class RowBlock
{
public:
    static RowBlock* create(std::shared_ptr<const QStringList> columns, qsizetype capacity)
    {
        void* memory = ::operator new(sizeof(RowBlock) + std::size_t(capacity) * sizeof(SqlValue));
        return new (memory) RowBlock(std::move(columns), capacity);
    }

    // Gives up `count` references; the last one frees the block.
    void release(qsizetype count = 1)
    {
        if (m_references.fetch_sub(count, std::memory_order_acq_rel) == count) {
            destroy();
        }
    }
    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // Sets the references of a block nobody else can see yet.
    void adopt(qsizetype count) { m_references.store(count, std::memory_order_relaxed); }
    // Frees a block nobody refers to.
    void destroy()
    {
        SqlValue* first = values();
        std::destroy(first, first + m_size);
        this->~RowBlock();
        ::operator delete(this);
    }

    bool isFull() const { return m_size == m_capacity; }
    void append(SqlValue value) { new (values() + m_size++) SqlValue(std::move(value)); }
    qsizetype size() const { return m_size; }
    const std::shared_ptr<const QStringList>& columns() const { return m_columns; }
    SqlValue* values() { return reinterpret_cast<SqlValue*>(this + 1); }

private:
    RowBlock(std::shared_ptr<const QStringList> columns, qsizetype capacity)
        : m_columns(std::move(columns)), m_capacity(capacity)
    {}
    ~RowBlock() = default;

    std::atomic<qsizetype> m_references{0};
    std::shared_ptr<const QStringList> m_columns;
    qsizetype m_size = 0;
    qsizetype m_capacity;
};

static_assert(sizeof(RowBlock) % alignof(SqlValue) == 0, "the values follow the header");

namespace {

const SqlValue& nullValue()
{
    static const SqlValue value;
    return value;
}

// A block of a result holds at most this many bytes of values (more rows for narrow rows): a
// row moved out and kept alone holds no more than this of its result, and every block stays
// below the size the allocator would map on its own.
constexpr std::size_t maxBlockBytes = 64 * 1024;

} // namespace

Row::Row(std::shared_ptr<const QStringList> columns, std::vector<SqlValue> values)
    : m_block(RowBlock::create(std::move(columns), qsizetype(values.size()))),
      m_count(int(values.size()))
{
    for (SqlValue& value : values) {
        m_block->append(std::move(value));
    }
    m_block->adopt(1);
    m_values = m_block->values();
}

Row::Row(const Row& other) : m_count(other.m_count)
{
    if (!other.m_block) {
        return;
    }
    if (other.m_block->size() == other.m_count) {
        // The block is this row's alone: share it.
        other.m_block->retain();
        m_block = other.m_block;
        m_values = other.m_values;
        return;
    }
    m_block = RowBlock::create(other.m_block->columns(), other.m_count);
    for (int i = 0; i < other.m_count; ++i) {
        m_block->append(other.m_values[i]);
    }
    m_block->adopt(1);
    m_values = m_block->values();
}

Row& Row::operator=(const Row& other)
{
    if (this != &other) {
        *this = Row(other);
    }
    return *this;
}

Row& Row::operator=(Row&& other) noexcept
{
    if (this != &other) {
        if (m_block) {
            m_block->release();
        }
        m_block = std::exchange(other.m_block, nullptr);
        m_values = std::exchange(other.m_values, nullptr);
        m_count = std::exchange(other.m_count, 0);
    }
    return *this;
}

Row::~Row()
{
    if (m_block) {
        m_block->release();
    }
}

const QStringList* Row::columnList() const
{
    return m_block && m_block->columns() ? m_block->columns().get() : nullptr;
}

QStringList Row::columns() const
{
    const QStringList* list = columnList();
    return list ? *list : QStringList();
}

int Row::indexOf(QStringView column) const
{
    const QStringList* list = columnList();
    if (!list) {
        return -1;
    }
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i) == column) {
            return i;
        }
    }
    return -1;
}

const SqlValue& Row::value(int index) const
{
    if (index < 0 || index >= m_count) {
        return nullValue();
    }
    return m_values[index];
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
    if (!std::equal(a.m_values, a.m_values + a.m_count, b.m_values, b.m_values + b.m_count)) {
        return false;
    }
    const QStringList* left = a.columnList();
    const QStringList* right = b.columnList();
    if (left == right) {
        return true;
    }
    return a.columns() == b.columns();
}

RowBuilder::RowBuilder(std::shared_ptr<const QStringList> columns, int columnCount,
                       qsizetype firstBlockRows)
    : m_columns(std::move(columns)), m_columnCount(columnCount),
      m_nextBlockRows(std::max<qsizetype>(1, firstBlockRows))
{}

RowBuilder::~RowBuilder()
{
    for (RowBlock* block : m_blocks) {
        block->destroy();
    }
}

RowBlock* RowBuilder::startBlock()
{
    const qsizetype rowBytes = qsizetype(m_columnCount) * qsizetype(sizeof(SqlValue));
    const qsizetype maxRows = std::max<qsizetype>(1, qsizetype(maxBlockBytes) / rowBytes);
    const qsizetype rows = std::min(m_nextBlockRows, maxRows);
    m_nextBlockRows = std::min(rows * 2, maxRows);
    m_blocks.push_back(RowBlock::create(m_columns, rows * m_columnCount));
    return m_blocks.back();
}

void RowBuilder::add(SqlValue value)
{
    RowBlock* block =
        m_blocks.empty() || m_blocks.back()->isFull() ? startBlock() : m_blocks.back();
    block->append(std::move(value));
    ++m_valuesAdded;
}

Rows RowBuilder::takeRows()
{
    Rows rows;
    if (m_columnCount == 0) {
        return rows; // rows without columns are never stepped
    }
    rows.reserve(std::size_t(m_valuesAdded / m_columnCount));
    for (RowBlock* block : m_blocks) {
        const qsizetype whole = block->size() / m_columnCount;
        if (whole == 0) {
            block->destroy();
            continue;
        }
        // Each row takes one reference, all set here before any row can be seen elsewhere.
        block->adopt(whole);
        const SqlValue* values = block->values();
        for (qsizetype i = 0; i < whole; ++i) {
            rows.push_back(Row(block, values + i * m_columnCount, m_columnCount));
        }
    }
    m_blocks.clear();
    m_valuesAdded = 0;
    return rows;
}

Row RowBuilder::takeFirst()
{
    if (m_columnCount == 0 || m_blocks.empty() || m_blocks.front()->size() < m_columnCount) {
        return Row();
    }
    RowBlock* first = m_blocks.front();
    if (first->size() == m_columnCount) {
        // A block of one row becomes that row's own.
        m_blocks.erase(m_blocks.begin());
        m_valuesAdded -= m_columnCount;
        first->adopt(1);
        return Row(first, first->values(), m_columnCount);
    }
    Rows rows = takeRows();
    return std::move(rows.front());
}

} // namespace ondrel::sqlite

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ondrel::sqlite {

// What a write did to a table. A bit set, so one notification can say "insert or update".
enum class UpdateKind : unsigned {
    Insert = 1,
    Update = 2,
    Delete = 4,
    Any = 7,
};

constexpr bool hasKind(UpdateKind set, UpdateKind kind)
{
    return (unsigned(set) & unsigned(kind)) != 0;
}

// One table touched by a committed write. An empty table name stands for "any table": a commit
// made by another connection, seen through `PRAGMA data_version`, does not say what it wrote.
struct TableUpdate
{
    QString table;
    UpdateKind kind = UpdateKind::Any;

    bool isAnyTable() const { return table.isEmpty(); }
    friend bool operator==(const TableUpdate&, const TableUpdate&) = default;
};

using TableUpdates = std::vector<TableUpdate>;

// A write declared on `table` with a kind in `on` also announces `also` (a trigger's or a foreign
// key's side effect the statement itself cannot name).
struct UpdateRule
{
    QString table;
    UpdateKind on = UpdateKind::Any;
    TableUpdate also;
};

// Whether the updates concern any of `tables` (an empty list means every table).
bool touches(const TableUpdates& updates, const QStringList& tables);

// The updates with every rule applied once, merged per table.
TableUpdates applyRules(const TableUpdates& updates, const std::vector<UpdateRule>& rules);

// Adds `more` into `into`, merging kinds per table.
void mergeUpdates(TableUpdates& into, const TableUpdates& more);

// Helpers for declaring writes.
inline TableUpdates writesTo(const QString& table, UpdateKind kind = UpdateKind::Any)
{
    return {TableUpdate{table, kind}};
}
TableUpdates writesTo(const QStringList& tables, UpdateKind kind = UpdateKind::Any);

} // namespace ondrel::sqlite

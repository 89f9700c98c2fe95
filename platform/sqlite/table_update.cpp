#include "platform/sqlite/table_update.h"

namespace ondrel::sqlite {

bool touches(const TableUpdates& updates, const QStringList& tables)
{
    for (const auto& update : updates) {
        if (update.isAnyTable() || tables.isEmpty() || tables.contains(update.table)) {
            return true;
        }
    }
    return false;
}

void mergeUpdates(TableUpdates& into, const TableUpdates& more)
{
    for (const auto& update : more) {
        bool merged = false;
        for (auto& existing : into) {
            if (existing.table == update.table) {
                existing.kind = UpdateKind(unsigned(existing.kind) | unsigned(update.kind));
                merged = true;
                break;
            }
        }
        if (!merged) {
            into.push_back(update);
        }
    }
}

TableUpdates applyRules(const TableUpdates& updates, const std::vector<UpdateRule>& rules)
{
    TableUpdates result;
    mergeUpdates(result, updates);
    for (const auto& update : updates) {
        for (const auto& rule : rules) {
            if (rule.table == update.table && hasKind(rule.on, update.kind)) {
                mergeUpdates(result, {rule.also});
            }
        }
    }
    return result;
}

TableUpdates writesTo(const QStringList& tables, UpdateKind kind)
{
    TableUpdates updates;
    for (const auto& table : tables) {
        mergeUpdates(updates, {TableUpdate{table, kind}});
    }
    return updates;
}

} // namespace ondrel::sqlite

#pragma once

#include "platform/sqlite/migrator.h"

#include <functional>
#include <optional>

namespace ondrel::sqlite {

// The shared policy the stores' creation and upgrade steps are composed from: create the schema
// idempotently over a file that may already hold part of it, add the columns an old file lacks,
// rebuild a store whose rows can be fetched again, refuse where rows must not be dropped, retry
// a failed change once before rebuilding, and report every rebuild. All of it runs on the store's
// worker while it opens, inside the open's transaction.
//
// A file written by a newer build is refused everywhere, never recreated: it may hold unsent
// work, and the newer build can still read it.

// The tags of the log lines and the analytics events.
inline QString schemaPolicyTag()
{
    return QStringLiteral("DriftSchemaChangePolicy");
}
inline QString schemaDowngradeTag()
{
    return QStringLiteral("DriftSchemaDowngrade");
}
inline QString storeRebuiltEvent()
{
    return QStringLiteral("Drift Store Rebuilt");
}
inline QString storeRebuildFailedEvent()
{
    return QStringLiteral("Drift Store Rebuild Failed");
}

// Drops every user index of the file.
SqlResult<void> dropIndexes(Migrator& migrator);
// Drops every user trigger, view, index and table of the file, in that order.
SqlResult<void> dropEverything(Migrator& migrator);
// Creates the index from its declaration, rewritten to "CREATE [UNIQUE ]INDEX IF NOT EXISTS".
SqlResult<void> createIndexIfMissing(Migrator& migrator, const IndexDecl& index);
// Adds the column unless the file's table already has a column of that name.
SqlResult<void> addColumnIfMissing(Migrator& migrator, const TableDecl& table,
                                   const ColumnDecl& column);

// Creation step of a store whose rows can be fetched again: a table whose missing column cannot
// be added is rebuilt empty (and reported). Without a name, the migrator's database name is used.
SqlResult<void> createAllIdempotent(Migrator& migrator,
                                    std::optional<QString> databaseName = std::nullopt);
// The same, but rows are never dropped: fails with a schema-change failure instead.
SqlResult<void> createAllIdempotentOrRefuse(Migrator& migrator, const QString& databaseName);

// Drops everything, then creates the schema anew (empty).
SqlResult<void> rebuildFromScratch(Migrator& migrator, const QString& databaseName);

// False when the file is not newer than the code. A newer file is refused (failure) rather than
// recreated.
SqlResult<bool> recreateIfDowngraded(Migrator& migrator, const QString& databaseName, int from,
                                     int to);
// Upgrade step of a cache store: any upgrade rebuilds it empty; a newer file is refused.
SqlResult<void> rebuildOnSchemaChange(Migrator& migrator, const QString& databaseName, int from,
                                      int to);
// Refuses every upgrade (no step exists) and every newer file.
SqlResult<void> recreateOnDowngradeOnly(Migrator& migrator, const QString& databaseName, int from,
                                        int to);
SqlResult<void> refuseIfDowngraded(const QString& databaseName, int from, int to);
SqlResult<void> refuseSchemaChange(const QString& databaseName, int from, int to);
// Refuses an upgrade beyond `handledThrough`, the last version the store's own steps reach.
SqlResult<void> refuseUnhandledUpgrade(const QString& databaseName, int from, int to,
                                       int handledThrough = 3);
SqliteError refuseSchemaChangeError(const QString& databaseName, int from, int to);

// Runs `change` (a creation step when both versions are none); a schema-shaped failure is
// retried once, and a second one rebuilds the store from scratch (reported). Each attempt runs
// in a savepoint, so a failed attempt leaves nothing half-done for the next one.
SqlResult<void> recoverFromFailedSchemaChange(Migrator& migrator,
                                              const std::function<SqlResult<void>()>& change,
                                              const QString& databaseName,
                                              std::optional<int> from = std::nullopt,
                                              std::optional<int> to = std::nullopt);

} // namespace ondrel::sqlite

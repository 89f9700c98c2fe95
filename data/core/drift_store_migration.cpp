#include "data/core/drift_store_migration.h"

#include "platform/sqlite/schema_change_policy.h"

namespace ondrel {

using sqlite::Migrator;
using sqlite::SqlResult;

namespace {

SqlResult<void> foreignKeysOn(Migrator& migrator, const sqlite::OpeningDetails&)
{
    return migrator.connection().executeScript(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// The store's own upgrade steps, or a refusal when it has none.
SqlResult<void> ownUpgrade(const DriftStoreSteps& steps, Migrator& migrator, const QString& name,
                           int from, int to)
{
    if (!steps.upgrade) {
        return sqlite::recreateOnDowngradeOnly(migrator, name, from, to);
    }
    return steps.upgrade(migrator, from, to);
}

sqlite::MigrationStrategy cacheStore(const QString& name)
{
    sqlite::MigrationStrategy strategy;
    strategy.onCreate = [name](Migrator& m) { return sqlite::createAllIdempotent(m, name); };
    strategy.onUpgrade = [name](Migrator& m, int from, int to) {
        return sqlite::rebuildOnSchemaChange(m, name, from, to);
    };
    return strategy;
}

sqlite::MigrationStrategy recoveringCacheStore(const QString& name)
{
    sqlite::MigrationStrategy strategy;
    strategy.onCreate = [name](Migrator& m) {
        return sqlite::recoverFromFailedSchemaChange(
            m, [&m, name] { return sqlite::createAllIdempotent(m, name); }, name);
    };
    strategy.onUpgrade = [name](Migrator& m, int from, int to) {
        return sqlite::recoverFromFailedSchemaChange(
            m, [&m, name, from, to] { return sqlite::rebuildOnSchemaChange(m, name, from, to); },
            name, from, to);
    };
    strategy.beforeOpen = foreignKeysOn;
    return strategy;
}

} // namespace

sqlite::MigrationStrategy driftStoreMigration(DriftStore store, DriftStoreSteps steps)
{
    const QString name = steps.messageName.value_or(driftStoreName(store));
    sqlite::MigrationStrategy strategy;
    switch (store) {
    case DriftStore::actionItems:
    case DriftStore::aiPrompts:
    case DriftStore::contacts:
    case DriftStore::inboxNotifications:
        strategy = cacheStore(name);
        break;
    case DriftStore::aiResponses:
        strategy = cacheStore(name);
        strategy.beforeOpen = foreignKeysOn;
        break;
    case DriftStore::messages:
    case DriftStore::conversations:
        strategy = recoveringCacheStore(name);
        break;
    case DriftStore::attachments:
        strategy.onCreate = [name, steps](Migrator& m) {
            return sqlite::recoverFromFailedSchemaChange(
                m,
                [&m, name, steps]() -> SqlResult<void> {
                    if (auto created = sqlite::createAllIdempotent(m, name); !created) {
                        return created;
                    }
                    return steps.afterCreate ? steps.afterCreate(m) : SqlResult<void>();
                },
                name);
        };
        strategy.onUpgrade = [name, steps](Migrator& m, int from, int to) {
            return sqlite::recoverFromFailedSchemaChange(
                m,
                [&m, name, steps, from, to]() -> SqlResult<void> {
                    auto downgraded = sqlite::recreateIfDowngraded(m, name, from, to);
                    if (!downgraded || *downgraded) {
                        return downgraded ? SqlResult<void>() : std::unexpected(downgraded.error());
                    }
                    if (auto upgraded = ownUpgrade(steps, m, name, from, to); !upgraded) {
                        return upgraded;
                    }
                    return sqlite::refuseUnhandledUpgrade(name, from, to);
                },
                name, from, to);
        };
        break;
    case DriftStore::translations:
    case DriftStore::streamingPackets:
        strategy.onCreate = [name](Migrator& m) { return sqlite::createAllIdempotent(m, name); };
        strategy.onUpgrade = [name, steps](Migrator& m, int from, int to) -> SqlResult<void> {
            auto downgraded = sqlite::recreateIfDowngraded(m, name, from, to);
            if (!downgraded) {
                return std::unexpected(downgraded.error());
            }
            return ownUpgrade(steps, m, name, from, to);
        };
        strategy.beforeOpen = steps.beforeOpen;
        break;
    case DriftStore::bytesPackets:
        strategy.onCreate = [name](Migrator& m) { return sqlite::createAllIdempotent(m, name); };
        strategy.onUpgrade = [name](Migrator& m, int from, int to) {
            return sqlite::recreateOnDowngradeOnly(m, name, from, to);
        };
        break;
    case DriftStore::pendingMessages:
        strategy.onCreate = [name](Migrator& m) {
            return sqlite::createAllIdempotentOrRefuse(m, name);
        };
        strategy.onUpgrade = [name, steps](Migrator& m, int from, int to) -> SqlResult<void> {
            if (auto refused = sqlite::refuseIfDowngraded(name, from, to); !refused) {
                return refused;
            }
            if (auto refused = sqlite::refuseUnhandledUpgrade(name, from, to); !refused) {
                return refused;
            }
            return ownUpgrade(steps, m, name, from, to);
        };
        break;
    case DriftStore::unsentMessages:
        strategy.onCreate = [name](Migrator& m) {
            return sqlite::createAllIdempotentOrRefuse(m, name);
        };
        strategy.onUpgrade = [name](Migrator&, int from, int to) {
            return sqlite::refuseSchemaChange(name, from, to);
        };
        break;
    }
    return strategy;
}

} // namespace ondrel

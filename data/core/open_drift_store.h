#pragma once

#include "data/core/drift_store_migration.h"
#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

struct DriftStoreOpenOptions
{
    // The persistent data folder.
    QString folder;
    sqlite::Schema schema;
    DriftStoreSteps steps;
    std::vector<sqlite::UpdateRule> updateRules;
    Clock& clock;
};

// The database object of `store` with its set-up routine, its schema policy and, where the store
// has one, its checkpoint scheduler. The file opens lazily with the first statement. The caller
// passes it through `DriftStoresCleanup::trackDriftStore`.
std::shared_ptr<sqlite::Database> openDriftStore(DriftStore store, DriftStoreOpenOptions options);

} // namespace ondrel

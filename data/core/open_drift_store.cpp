#include "data/core/open_drift_store.h"

#include "platform/sqlite/drift_wal_flusher.h"

namespace ondrel {

std::shared_ptr<sqlite::Database> openDriftStore(DriftStore store, DriftStoreOpenOptions options)
{
    sqlite::DatabaseOptions database{.clock = options.clock};
    database.name = driftStoreName(store);
    database.path = driftStorePath(options.folder, store);
    database.schema = std::move(options.schema);
    database.setup = driftStoreSetup(store);
    database.migration = driftStoreMigration(store, std::move(options.steps));
    database.updateRules = std::move(options.updateRules);
    auto db = sqlite::Database::create(std::move(database));
    if (driftStoreHasWalFlusher(store)) {
        sqlite::DriftWalFlusher::of(*db, driftStoreName(store));
    }
    return db;
}

} // namespace ondrel

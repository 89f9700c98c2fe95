#pragma once

#include "data/core/drift_store.h"
#include "platform/sqlite/database.h"

#include <optional>

namespace ondrel {

// What a store brings of its own to the shared schema policy; the stores' own code supplies it.
struct DriftStoreSteps
{
    // Version-specific upgrade steps (attachments up to v3, translations, streaming packets,
    // pending messages). Runs only for an upgrade; a newer file never reaches it.
    sqlite::UpgradeStep upgrade;
    // Extra work of the creation step (the attachment store's back-fills).
    sqlite::CreateStep afterCreate;
    // The store's own check before it opens (streaming packets).
    sqlite::BeforeOpenStep beforeOpen;
    // The name the policy's messages use, when not the store's own.
    std::optional<QString> messageName;
};

// The creation, upgrade and before-open steps of `store`, composed from the shared policy:
// - cache stores (action items, AI prompts and responses, contacts, inbox notifications) create
//   idempotently and rebuild on an upgrade; messages and conversations do the same under
//   `recoverFromFailedSchemaChange`; AI responses, messages and conversations switch foreign
//   keys on before opening;
// - attachments, translations and streaming packets run their own upgrade steps;
// - bytes packets refuse every upgrade;
// - pending and unsent messages never drop a row: their creation refuses instead of rebuilding,
//   and unsent messages refuse every version change.
// A file written by a newer build is refused for every store and left as it is.
sqlite::MigrationStrategy driftStoreMigration(DriftStore store, DriftStoreSteps steps = {});

} // namespace ondrel

#pragma once

#include "platform/sqlite/database.h"

#include <QString>
#include <array>
#include <optional>

namespace ondrel {

// The product's SQLite stores: one file each, `<name>.sqlite` in the persistent data folder.
// Store names (and so file names) come only from this fixed list.
enum class DriftStore {
    actionItems,
    aiPrompts,
    aiResponses,
    attachments,
    bytesPackets,
    contacts,
    conversations,
    inboxNotifications,
    messages,
    pendingMessages,
    streamingPackets,
    translations,
    unsentMessages,
};

// All thirteen, in the order of the logout wipe.
const std::array<DriftStore, 13>& allDriftStores();

// "ondrel_messages_db", ...
QString driftStoreName(DriftStore store);
std::optional<DriftStore> driftStoreFromName(const QString& name);
// `folder` + "/" + name + ".sqlite".
QString driftStorePath(const QString& folder, DriftStore store);

// The stores that hold work not yet sent (a logout that preserves unsent work keeps them).
bool holdsUnsentWork(DriftStore store);

// The set-up routine run on the store's connection as soon as it opens: a write-ahead log for the
// streaming-packet, pending-message, message and conversation stores, SQLite's default rollback
// journal for the others (empty routine).
sqlite::SetupRoutine driftStoreSetup(DriftStore store);
// Whether the store gets a checkpoint scheduler (`DriftWalFlusher`).
bool driftStoreHasWalFlusher(DriftStore store);

} // namespace ondrel

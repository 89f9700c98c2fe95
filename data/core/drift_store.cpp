#include "data/core/drift_store.h"

#include "platform/sqlite/write_ahead_log.h"

namespace ondrel {

namespace {

struct StoreRow
{
    DriftStore store;
    const char* name;
};

constexpr std::array<StoreRow, 13> storeRows{{
    {DriftStore::actionItems, "ondrel_action_items"},
    {DriftStore::aiPrompts, "ondrel_ai_prompts"},
    {DriftStore::aiResponses, "ondrel_ai_responses"},
    {DriftStore::attachments, "ondrel_attachments_db"},
    {DriftStore::bytesPackets, "ondrel_bytes_packets"},
    {DriftStore::contacts, "ondrel_contacts_db"},
    {DriftStore::conversations, "ondrel_conversations_db"},
    {DriftStore::inboxNotifications, "ondrel_inbox_notifications"},
    {DriftStore::messages, "ondrel_messages_db"},
    {DriftStore::pendingMessages, "ondrel_pending_messages_db"},
    {DriftStore::streamingPackets, "ondrel_streaming_packets"},
    {DriftStore::translations, "ondrel_translations"},
    {DriftStore::unsentMessages, "ondrel_unsent_messages"},
}};

} // namespace

const std::array<DriftStore, 13>& allDriftStores()
{
    static const std::array<DriftStore, 13> stores = [] {
        std::array<DriftStore, 13> list{};
        for (std::size_t i = 0; i < storeRows.size(); ++i) {
            list[i] = storeRows[i].store;
        }
        return list;
    }();
    return stores;
}

QString driftStoreName(DriftStore store)
{
    for (const auto& row : storeRows) {
        if (row.store == store) {
            return QString::fromLatin1(row.name);
        }
    }
    return {};
}

std::optional<DriftStore> driftStoreFromName(const QString& name)
{
    for (const auto& row : storeRows) {
        if (name == QLatin1String(row.name)) {
            return row.store;
        }
    }
    return std::nullopt;
}

QString driftStorePath(const QString& folder, DriftStore store)
{
    return folder + QLatin1Char('/') + driftStoreName(store) + QStringLiteral(".sqlite");
}

bool holdsUnsentWork(DriftStore store)
{
    switch (store) {
    case DriftStore::attachments:
    case DriftStore::bytesPackets:
    case DriftStore::pendingMessages:
    case DriftStore::streamingPackets:
    case DriftStore::unsentMessages:
        return true;
    default:
        return false;
    }
}

sqlite::SetupRoutine driftStoreSetup(DriftStore store)
{
    switch (store) {
    case DriftStore::streamingPackets:
    case DriftStore::pendingMessages:
        return sqlite::configureWriteAheadLog;
    case DriftStore::messages:
    case DriftStore::conversations:
        return sqlite::configureWriteAheadLogWithDefaultSync;
    default:
        return {};
    }
}

bool driftStoreHasWalFlusher(DriftStore store)
{
    return store == DriftStore::streamingPackets || store == DriftStore::pendingMessages;
}

} // namespace ondrel

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace ondrel {

// The files and stores of the document store: which file holds which store, the migrations, and
// what survives a logout.
namespace document_store_layout {

inline constexpr int kSharedVersion = 14;
inline const QString kSharedFileName = QStringLiteral("ondrel_v2.db");
inline const QString kLegacyFileName = QStringLiteral("ondrel_bytes_packets.db");

// The split files, in the order they are listed and walked.
enum class SplitDb {
    messages,
    conversations,
    attachments,
    pendingMessages,
    heardQueue,
    workspace,
    contacts,
    apiRequestQueue,
};
inline constexpr std::array<SplitDb, 8> kSplitDbs = {
    SplitDb::messages,   SplitDb::conversations, SplitDb::attachments, SplitDb::pendingMessages,
    SplitDb::heardQueue, SplitDb::workspace,     SplitDb::contacts,    SplitDb::apiRequestQueue,
};
QString splitFileName(SplitDb db);

// Stores that live in a split file of their own, in order.
const std::array<std::pair<QString, SplitDb>, 8>& migratedStores();
std::optional<SplitDb> splitDbOfStore(const QString& store);

// The stores of the shared file: cleared at logout and measured, in this order.
const QStringList& knownStores();
// Still dropped at logout.
const QStringList& legacyStores();
// Dropped at every start and at logout.
const QStringList& deadStores();
// Kept by a logout that preserves unsent work.
const QStringList& unsentWorkStores();
// Stores cleared by the shared file's version step to `version` (empty when it has none).
QStringList storesClearedAtVersion(int version);

// The schema record of a split file.
inline const QString kMetadataStore = QStringLiteral("db_metadata");
inline const QString kSchemaVersionKey = QStringLiteral("schema_version");
inline const QString kRequestTimeInfoStore = QStringLiteral("request_time_info");
inline const QString kMessagesStore = QStringLiteral("messages_table_v2");
inline const QString kApiRequestQueueStore = QStringLiteral("api_request_queue");

// The schema version a split file is brought to, and the stores its change clears.
std::optional<int> splitSchemaVersion(SplitDb db);
QStringList storesClearedBySchemaChange(SplitDb db);

} // namespace document_store_layout
} // namespace ondrel

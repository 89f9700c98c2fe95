#pragma once

#include "data/core/drift_store_migration.h"
#include "domain/messages/pending_message.h"
#include "platform/async/clock.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/database.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// The file of the outgoing message queue, version 3. It never drops a row to open: a column that
// cannot be added, a newer file or an upgrade without a step fails the open instead.
namespace pending_messages_db {

inline constexpr int kSchemaVersion = 3;

QString tableName(); // "pending_messages"
const sqlite::TableDecl& table();
sqlite::Schema schema();
// v1 gains end_stream_reason; v2 the start-attempt columns, and its messages that tried to start
// and never got a server id count as failed starts.
DriftStoreSteps steps();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace pending_messages_db

// Between a row of "pending_messages" and a `PendingMessage`.
class PendingMessageRowMapper
{
public:
    // Names outside the lists read as type channel, status queued, delivery streaming, no end
    // reason or start state; JSON that does not parse reads as the empty value.
    static sqlite::SqlResult<PendingMessage> fromRow(const sqlite::Row& row);
    static sqlite::SqlResult<QList<PendingMessage>> fromRows(const sqlite::Rows& rows);
    // Every column but pre_attachments_json (an upsert keeps it); empty lists write NULL.
    static sqlite::Companion toCompanion(const PendingMessage& message);
    // The row in the shape of the old document records, for the storage size only.
    static nlohmann::ordered_json storageMapFromRow(const sqlite::Row& row);

    // Milliseconds rounded toward minus infinity.
    static qint64 millisecondsOf(const DateTime& time);
};

} // namespace ondrel

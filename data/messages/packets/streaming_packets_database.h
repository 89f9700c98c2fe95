#pragma once

#include "data/core/drift_store_migration.h"
#include "domain/core/date_time.h"
#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// The file that keeps the recorded packets of outgoing voice messages, with one send-status row
// per packet, until each message is delivered, cancelled or given up. Version 4. The trigger that
// gives a new packet its status row and the partial index of unsent rows are not part of the
// tables: the check that runs on every open creates them (and repairs a file that lost them).
namespace streaming_packets_db {

inline constexpr int kSchemaVersion = 4;

QString packetsTableName();  // "streaming_packets"
QString statusTableName();   // "packet_send_status"
QString triggerName();       // "streaming_packets_create_send_status_v1"
QString unsentIndexName();   // "packet_send_status_unsent_by_key"
QString retiredIndexName();  // "packet_send_status_unsent_by_message"
QString triggerDefinition(); // the text after "CREATE TRIGGER IF NOT EXISTS <name>"
QString unsentIndexDefinition();

const sqlite::TableDecl& packetsTable();
const sqlite::TableDecl& statusTable();
// The two tables, in this order.
sqlite::Schema schema();

// An insert into the packets also writes a status row (the trigger): watchers of the statuses
// hear of it.
std::vector<sqlite::UpdateRule> updateRules();

// The upgrade steps (v1 gains the status table, v2 its attempt-time column) and the check of the
// send-status schema before every open.
DriftStoreSteps steps();

// The database object; the file opens with the first statement. The caller tracks it with
// `DriftStoresCleanup::trackDriftStore`.
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace streaming_packets_db

// One row of "streaming_packets".
struct StreamingPacketRow
{
    QString messageId = {};
    qint64 sequenceNumber = 0;
    QByteArray data = {};

    // Bytes compared element by element.
    bool operator==(const StreamingPacketRow&) const = default;
    static sqlite::SqlResult<StreamingPacketRow> fromRow(const sqlite::Row& row);
    nlohmann::ordered_json toJson() const;
    // "StreamingPacketRow(messageId: m, sequenceNumber: 3, data: 12 bytes)".
    QString toString() const;
};

// One row of "packet_send_status".
struct PacketSendStatusRow
{
    QString messageId = {};
    qint64 sequenceNumber = 0;
    // Whole seconds, read back as a local date-time; none while unsent.
    std::optional<DateTime> sentAt = {};
    std::optional<qint64> lastAttemptAtMs = {};
    qint64 attemptCount = 0;

    bool operator==(const PacketSendStatusRow&) const = default;
    static sqlite::SqlResult<PacketSendStatusRow> fromRow(const sqlite::Row& row);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

} // namespace ondrel

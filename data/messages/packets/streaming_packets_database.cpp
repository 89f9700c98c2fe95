#include "data/messages/packets/streaming_packets_database.h"

#include "data/core/open_drift_store.h"
#include "domain/core/json_utils.h"
#include "platform/sqlite/schema_change_policy.h"

#include <QSet>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace streaming_packets_db {

namespace {

using sqlite::Migrator;
using sqlite::SqlResult;

QString databaseName()
{
    return driftStoreName(DriftStore::streamingPackets);
}

QString logTag()
{
    return QStringLiteral("StreamingPacketsDatabase");
}

void logSchemaFailure(Migrator& migrator, const QString& step, const sqlite::SqliteError& error,
                      bool failsTheOpen)
{
    migrator.log(sqlite::LogRecord{
        .level = sqlite::LogLevel::Error,
        .tag = logTag(),
        .message = failsTheOpen
                       ? QStringLiteral("Send-status completeness failed; the streaming "
                                        "packet store will not open this session")
                       : QStringLiteral("Could not bring the send-status schema up to date"),
        .error = error,
        .context = {{QStringLiteral("database"), databaseName()}, {QStringLiteral("step"), step}},
    });
}

// The names of the trigger and the two indexes that the file holds; none when the read failed.
std::optional<QSet<QString>> readSchemaObjects(Migrator& migrator)
{
    const std::vector<sqlite::SqlValue> names = {triggerName(), unsentIndexName(),
                                                 retiredIndexName()};
    auto rows = migrator.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                               "('index', 'trigger') AND name IN (?, ?, ?)"),
                                names);
    if (!rows) {
        logSchemaFailure(migrator, QStringLiteral("read"), rows.error(), false);
        return std::nullopt;
    }
    QSet<QString> found;
    for (const auto& row : *rows) {
        if (auto name = row.text(u"name")) {
            found.insert(*name);
        }
    }
    return found;
}

// Gives every packet without a status row an unsent one.
SqlResult<void> ensureSendStatusComplete(Migrator& migrator, bool failsTheOpen)
{
    auto incomplete = migrator.select(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM streaming_packets AS packet WHERE NOT EXISTS (SELECT 1 FROM "
        "packet_send_status AS status WHERE status.message_id = packet.message_id AND "
        "status.sequence_number = packet.sequence_number)) AS incomplete"));
    if (!incomplete) {
        logSchemaFailure(migrator, QStringLiteral("completeness check"), incomplete.error(),
                         failsTheOpen);
        if (failsTheOpen) {
            return std::unexpected(incomplete.error());
        }
        return {};
    }
    if (incomplete->empty() || incomplete->front().integer(u"incomplete").value_or(0) == 0) {
        return {};
    }
    auto backfill = migrator.execute(QStringLiteral(
        "INSERT OR IGNORE INTO packet_send_status (message_id, sequence_number, attempt_count) "
        "SELECT message_id, sequence_number, 0 FROM streaming_packets"));
    if (!backfill) {
        logSchemaFailure(migrator, QStringLiteral("backfill"), backfill.error(), true);
        return std::unexpected(backfill.error());
    }
    return {};
}

// Creates what is missing of the trigger and the partial index and drops the retired index. A
// failure is logged and the open goes on.
void installSendStatusSchema(Migrator& migrator, const QSet<QString>& found)
{
    const std::pair<QString, QString> objects[] = {
        {QStringLiteral("TRIGGER"), triggerName()},
        {QStringLiteral("INDEX"), unsentIndexName()},
    };
    for (const auto& [type, name] : objects) {
        if (found.contains(name)) {
            continue;
        }
        const QString definition =
            name == triggerName() ? triggerDefinition() : unsentIndexDefinition();
        auto created =
            migrator.execute(QStringLiteral("CREATE ") + type + QStringLiteral(" IF NOT EXISTS ") +
                             name + QLatin1Char(' ') + definition);
        if (!created) {
            logSchemaFailure(migrator, name, created.error(), false);
        }
    }
    if (found.contains(retiredIndexName())) {
        auto dropped =
            migrator.execute(QStringLiteral("DROP INDEX IF EXISTS ") + retiredIndexName());
        if (!dropped) {
            logSchemaFailure(migrator, retiredIndexName(), dropped.error(), false);
        }
    }
}

// Runs before every open: a file that lost its trigger or index, or whose packets lack status
// rows (written before the trigger existed), is repaired.
SqlResult<void> ensureSendStatusSchema(Migrator& migrator, const sqlite::OpeningDetails& details)
{
    const bool strict = details.versionBefore != details.versionNow;
    const auto found = readSchemaObjects(migrator);
    if (strict || (found && !found->contains(triggerName()))) {
        if (auto complete = ensureSendStatusComplete(migrator, strict); !complete) {
            return complete;
        }
    }
    if (found) {
        installSendStatusSchema(migrator, *found);
    }
    return {};
}

SqlResult<void> upgrade(Migrator& migrator, int from, int to)
{
    if (to > kSchemaVersion) {
        return std::unexpected(sqlite::SqliteError::state(
            QStringLiteral("No schema migration for ") + databaseName() + QStringLiteral(" (v") +
            QString::number(from) + QStringLiteral(" -> v") + QString::number(to) +
            QStringLiteral("). The schemaVersion was bumped without an onUpgrade — add one to its "
                           "MigrationStrategy.")));
    }
    if (from < 2) {
        if (auto created = migrator.createTable(statusTable()); !created) {
            return created;
        }
    }
    if (from < 3) {
        const auto* column = statusTable().column(u"last_attempt_at_ms");
        if (auto added = sqlite::addColumnIfMissing(migrator, statusTable(), *column); !added) {
            return added;
        }
    }
    return {};
}

} // namespace

QString packetsTableName()
{
    return QStringLiteral("streaming_packets");
}

QString statusTableName()
{
    return QStringLiteral("packet_send_status");
}

QString triggerName()
{
    return QStringLiteral("streaming_packets_create_send_status_v1");
}

QString unsentIndexName()
{
    return QStringLiteral("packet_send_status_unsent_by_key");
}

QString retiredIndexName()
{
    return QStringLiteral("packet_send_status_unsent_by_message");
}

QString triggerDefinition()
{
    return QStringLiteral(
        "AFTER INSERT ON streaming_packets BEGIN INSERT INTO packet_send_status (message_id, "
        "sequence_number, attempt_count) SELECT NEW.message_id, NEW.sequence_number, 0 WHERE NOT "
        "EXISTS (SELECT 1 FROM packet_send_status WHERE message_id = NEW.message_id AND "
        "sequence_number = NEW.sequence_number); END");
}

QString unsentIndexDefinition()
{
    return QStringLiteral(
        "ON packet_send_status (message_id, sequence_number) WHERE sent_at IS NULL");
}

const sqlite::TableDecl& packetsTable()
{
    static const sqlite::TableDecl table{
        packetsTableName(),
        {{QStringLiteral("message_id"), QStringLiteral("TEXT NOT NULL")},
         {QStringLiteral("sequence_number"), QStringLiteral("INTEGER NOT NULL")},
         {QStringLiteral("data"), QStringLiteral("BLOB NOT NULL")}},
        {QStringLiteral("PRIMARY KEY (message_id, sequence_number)")},
        false};
    return table;
}

const sqlite::TableDecl& statusTable()
{
    static const sqlite::TableDecl table{
        statusTableName(),
        {{QStringLiteral("message_id"), QStringLiteral("TEXT NOT NULL")},
         {QStringLiteral("sequence_number"), QStringLiteral("INTEGER NOT NULL")},
         {QStringLiteral("sent_at"), QStringLiteral("INTEGER NULL")},
         {QStringLiteral("last_attempt_at_ms"), QStringLiteral("INTEGER NULL")},
         {QStringLiteral("attempt_count"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")}},
        {QStringLiteral("PRIMARY KEY (message_id, sequence_number)")},
        false};
    return table;
}

sqlite::Schema schema()
{
    return sqlite::Schema{.version = kSchemaVersion, .entities = {packetsTable(), statusTable()}};
}

std::vector<sqlite::UpdateRule> updateRules()
{
    return {sqlite::UpdateRule{
        .table = packetsTableName(),
        .on = sqlite::UpdateKind::Insert,
        .also = sqlite::TableUpdate{statusTableName(), sqlite::UpdateKind::Insert}}};
}

DriftStoreSteps steps()
{
    DriftStoreSteps steps;
    steps.upgrade = &upgrade;
    steps.beforeOpen = &ensureSendStatusSchema;
    return steps;
}

std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock)
{
    return openDriftStore(DriftStore::streamingPackets,
                          DriftStoreOpenOptions{.folder = folder,
                                                .schema = schema(),
                                                .steps = steps(),
                                                .updateRules = updateRules(),
                                                .clock = clock});
}

} // namespace streaming_packets_db

sqlite::SqlResult<StreamingPacketRow> StreamingPacketRow::fromRow(const sqlite::Row& row)
{
    auto id = row.requireText(u"message_id");
    if (!id) {
        return std::unexpected(id.error());
    }
    auto sequence = row.requireInteger(u"sequence_number");
    if (!sequence) {
        return std::unexpected(sequence.error());
    }
    auto data = row.requireBlob(u"data");
    if (!data) {
        return std::unexpected(data.error());
    }
    return StreamingPacketRow{.messageId = *id, .sequenceNumber = *sequence, .data = *data};
}

nlohmann::ordered_json StreamingPacketRow::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    json::put(object, "messageId", messageId);
    json::put(object, "sequenceNumber", sequenceNumber);
    nlohmann::ordered_json bytes = nlohmann::ordered_json::array();
    for (const char byte : data) {
        bytes.push_back(int(static_cast<unsigned char>(byte)));
    }
    object["data"] = std::move(bytes);
    return object;
}

QString StreamingPacketRow::toString() const
{
    return QStringLiteral("StreamingPacketRow(messageId: %1, sequenceNumber: %2, data: %3 bytes)")
        .arg(messageId)
        .arg(sequenceNumber)
        .arg(data.size());
}

sqlite::SqlResult<PacketSendStatusRow> PacketSendStatusRow::fromRow(const sqlite::Row& row)
{
    auto id = row.requireText(u"message_id");
    if (!id) {
        return std::unexpected(id.error());
    }
    auto sequence = row.requireInteger(u"sequence_number");
    if (!sequence) {
        return std::unexpected(sequence.error());
    }
    auto attempts = row.requireInteger(u"attempt_count");
    if (!attempts) {
        return std::unexpected(attempts.error());
    }
    PacketSendStatusRow status{.messageId = *id,
                               .sequenceNumber = *sequence,
                               .lastAttemptAtMs = row.integer(u"last_attempt_at_ms"),
                               .attemptCount = *attempts};
    if (auto seconds = row.integer(u"sent_at")) {
        status.sentAt = DateTime::fromMicrosecondsSinceEpoch(*seconds * 1000000);
    }
    return status;
}

nlohmann::ordered_json PacketSendStatusRow::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    json::put(object, "messageId", messageId);
    json::put(object, "sequenceNumber", sequenceNumber);
    json::put(object, "sentAt", sentAt);
    json::put(object, "lastAttemptAtMs", lastAttemptAtMs);
    json::put(object, "attemptCount", attemptCount);
    return object;
}

QString PacketSendStatusRow::toString() const
{
    return QStringLiteral("PacketSendStatusRow(messageId: %1, sequenceNumber: %2, sentAt: %3, "
                          "lastAttemptAtMs: %4, attemptCount: %5)")
        .arg(messageId)
        .arg(sequenceNumber)
        .arg(sentAt ? sentAt->toIso8601String() : QStringLiteral("null"))
        .arg(lastAttemptAtMs ? QString::number(*lastAttemptAtMs) : QStringLiteral("null"))
        .arg(attemptCount);
}

} // namespace ondrel

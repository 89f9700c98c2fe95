#include "data/messages/packets/streaming_packet_store_impl.h"

#include "data/core/sqlite_error_cause.h"
#include "data/messages/packets/streaming_packets_database.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/drift_wal_flusher.h"
#include "platform/sqlite/drift_watch_tables.h"

namespace ondrel {

namespace {

using sqlite::Connection;
using sqlite::SqlResult;
using sqlite::SqlValue;

// One statement of a batch with the tables it writes.
struct PacketStep
{
    QString sql;
    std::vector<SqlValue> values;
    sqlite::TableUpdates writes;
};

QString packetsName()
{
    return streaming_packets_db::packetsTableName();
}

QString statusName()
{
    return streaming_packets_db::statusTableName();
}

// Distinct, keeping the first occurrence of each id in its order.
QStringList distinctIds(const QStringList& ids)
{
    QStringList distinct;
    for (const QString& id : ids) {
        if (!distinct.contains(id)) {
            distinct.append(id);
        }
    }
    return distinct;
}

std::vector<SqlValue> idValues(const QStringList& ids)
{
    std::vector<SqlValue> values;
    values.reserve(std::size_t(ids.size()));
    for (const QString& id : ids) {
        values.emplace_back(id);
    }
    return values;
}

QString refColumns()
{
    return QStringLiteral("streaming_packets.message_id AS message_id, "
                          "streaming_packets.sequence_number AS sequence_number");
}

// The unsent status rows come first (through the partial index), each packet by its key.
QString unsentFrom()
{
    return QStringLiteral(
        " FROM packet_send_status CROSS JOIN streaming_packets WHERE packet_send_status.sent_at IS "
        "NULL AND streaming_packets.message_id = packet_send_status.message_id AND "
        "streaming_packets.sequence_number = packet_send_status.sequence_number");
}

SqlResult<StreamingPacketRef> toRef(const sqlite::Row& row)
{
    auto id = row.requireText(u"message_id");
    if (!id) {
        return std::unexpected(id.error());
    }
    auto sequence = row.requireInteger(u"sequence_number");
    if (!sequence) {
        return std::unexpected(sequence.error());
    }
    return StreamingPacketRef{.messageId = *id, .sequenceNumber = *sequence};
}

// The two writes of one packet: the packet (a stored one only takes the new bytes; a new one gets
// its status row from the trigger), then its status row unless it has one (the trigger does not
// fire on an update, and an old file may lack it).
SqlResult<std::vector<PacketStep>> stagedWrites(const StreamingPacket& packet)
{
    auto row =
        sqlite::insertStatement(streaming_packets_db::packetsTable(),
                                sqlite::Companion()
                                    .set(QStringLiteral("message_id"), packet.messageId)
                                    .set(QStringLiteral("sequence_number"), packet.sequenceNumber)
                                    .set(QStringLiteral("data"), packet.data),
                                sqlite::InsertMode::Upsert);
    if (!row) {
        return std::unexpected(row.error());
    }
    auto status =
        sqlite::insertStatement(streaming_packets_db::statusTable(),
                                sqlite::Companion()
                                    .set(QStringLiteral("message_id"), packet.messageId)
                                    .set(QStringLiteral("sequence_number"), packet.sequenceNumber),
                                sqlite::InsertMode::InsertOrIgnore);
    if (!status) {
        return std::unexpected(status.error());
    }
    return std::vector<PacketStep>{
        {row->sql, row->values,
         sqlite::writesTo(packetsName(), sqlite::UpdateKind(unsigned(sqlite::UpdateKind::Insert) |
                                                            unsigned(sqlite::UpdateKind::Update)))},
        {status->sql, status->values, sqlite::writesTo(statusName(), sqlite::UpdateKind::Insert)}};
}

// A batch: every step in order, in the caller's transaction; the rows each one changed.
std::function<SqlResult<std::vector<qint64>>(Connection&)> batchOf(std::vector<PacketStep> steps)
{
    return [steps = std::move(steps)](Connection& connection) -> SqlResult<std::vector<qint64>> {
        std::vector<qint64> changes;
        for (const auto& step : steps) {
            auto done = connection.execute(step.sql, step.values, step.writes);
            if (!done) {
                return std::unexpected(done.error());
            }
            changes.push_back(done->changes);
        }
        return changes;
    };
}

// Counts first, then the repair. Both repair statements run every time: equal counts can still
// hide a packet without a status (never sent, yet taken as stored by the end of stream) next to
// an orphan status. When the rows agree they change nothing, and nothing is announced.
std::function<SqlResult<SendStatusReconciliation>(Connection&)> reconciliationOf(QStringList ids)
{
    return [ids = std::move(ids)](Connection& connection) -> SqlResult<SendStatusReconciliation> {
        const QString marks = sqlite::placeholderList(ids.size());
        std::vector<SqlValue> twice = idValues(ids);
        const std::vector<SqlValue> once = idValues(ids);
        twice.insert(twice.end(), once.begin(), once.end());
        auto counts = connection.selectOne(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM streaming_packets WHERE "
                           "streaming_packets.message_id IN (") +
                marks +
                QStringLiteral(")) AS packets, (SELECT COUNT(*) FROM packet_send_status WHERE "
                               "packet_send_status.message_id IN (") +
                marks + QStringLiteral(")) AS statuses"),
            twice);
        if (!counts) {
            return std::unexpected(counts.error());
        }
        SendStatusReconciliation result;
        if (*counts) {
            result.packets = (*counts)->integer(u"packets").value_or(0);
            result.statuses = (*counts)->integer(u"statuses").value_or(0);
        }
        auto restored = connection.execute(
            QStringLiteral("INSERT INTO packet_send_status (message_id, sequence_number, "
                           "attempt_count) SELECT streaming_packets.message_id, "
                           "streaming_packets.sequence_number, 0 FROM streaming_packets WHERE "
                           "streaming_packets.message_id IN (") +
                marks +
                QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM packet_send_status WHERE "
                               "packet_send_status.message_id = streaming_packets.message_id AND "
                               "packet_send_status.sequence_number = "
                               "streaming_packets.sequence_number)"),
            once, sqlite::writesTo(statusName(), sqlite::UpdateKind::Insert));
        if (!restored) {
            return std::unexpected(restored.error());
        }
        auto removed = connection.execute(
            QStringLiteral(
                "DELETE FROM packet_send_status WHERE packet_send_status.message_id IN (") +
                marks +
                QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM streaming_packets WHERE "
                               "packet_send_status.message_id = streaming_packets.message_id AND "
                               "packet_send_status.sequence_number = "
                               "streaming_packets.sequence_number)"),
            once, sqlite::writesTo(statusName(), sqlite::UpdateKind::Delete));
        if (!removed) {
            return std::unexpected(removed.error());
        }
        result.restored = restored->changes;
        result.removed = removed->changes;
        return result;
    };
}

// One page: the unsent references, then the bytes of exactly those sequences.
std::function<SqlResult<QList<StreamingPacket>>(Connection&)>
unsentPageOf(QStringList ids, std::optional<qint64> afterSequence, int limit)
{
    return [ids = std::move(ids), afterSequence,
            limit](Connection& connection) -> SqlResult<QList<StreamingPacket>> {
        std::vector<SqlValue> values = idValues(ids);
        if (afterSequence) {
            values.emplace_back(*afterSequence);
        }
        values.emplace_back(limit);
        auto refs = connection.select(
            StreamingPacketStoreImpl::unsentPageSql(int(ids.size()), afterSequence.has_value()),
            values);
        if (!refs) {
            return std::unexpected(refs.error());
        }
        QSet<std::pair<QString, qint64>> page;
        QList<qint64> sequences;
        for (const auto& row : *refs) {
            auto ref = toRef(row);
            if (!ref) {
                return std::unexpected(ref.error());
            }
            page.insert({ref->messageId, ref->sequenceNumber});
            if (!sequences.contains(ref->sequenceNumber)) {
                sequences.append(ref->sequenceNumber);
            }
        }
        if (page.isEmpty()) {
            return QList<StreamingPacket>();
        }
        std::vector<SqlValue> byteValues = idValues(ids);
        for (qint64 sequence : sequences) {
            byteValues.emplace_back(sequence);
        }
        auto rows = connection.select(
            QStringLiteral("SELECT message_id, sequence_number, data FROM streaming_packets WHERE "
                           "message_id IN (") +
                sqlite::placeholderList(ids.size()) + QStringLiteral(") AND sequence_number IN (") +
                sqlite::placeholderList(sequences.size()) +
                QStringLiteral(") ORDER BY sequence_number ASC, message_id ASC"),
            byteValues);
        if (!rows) {
            return std::unexpected(rows.error());
        }
        QList<StreamingPacket> packets;
        for (const auto& row : *rows) {
            auto packet = StreamingPacketRow::fromRow(row);
            if (!packet) {
                return std::unexpected(packet.error());
            }
            // The other id may hold a sent packet with the same sequence.
            if (page.contains({packet->messageId, packet->sequenceNumber})) {
                packets.append(StreamingPacket{.messageId = packet->messageId,
                                               .sequenceNumber = packet->sequenceNumber,
                                               .data = packet->data});
            }
        }
        return packets;
    };
}

VoidResult voidOf(const SqlResult<std::vector<qint64>>& result)
{
    if (!result) {
        return ondrelErrorFromSqlite(result.error());
    }
    return std::nullopt;
}

QMap<QString, qint64> countsOf(const sqlite::Rows& rows)
{
    QMap<QString, qint64> counts;
    for (const auto& row : rows) {
        if (auto id = row.text(u"message_id")) {
            counts.insert(*id, row.integer(u"pending").value_or(0));
        }
    }
    return counts;
}

std::function<QCoro::Task<SqlResult<sqlite::Rows>>()>
pendingCountsRead(std::weak_ptr<sqlite::Database> weak)
{
    return [weak]() -> QCoro::Task<SqlResult<sqlite::Rows>> {
        auto database = weak.lock();
        if (!database) {
            return []() -> QCoro::Task<SqlResult<sqlite::Rows>> {
                co_return std::unexpected(sqlite::SqliteError::closed(QString()));
            }();
        }
        return database->select(QStringLiteral(
            "SELECT message_id, COUNT(message_id) AS pending FROM packet_send_status WHERE "
            "sent_at IS NULL GROUP BY message_id"));
    };
}

} // namespace

StreamingPacketStoreImpl::StreamingPacketStoreImpl(std::shared_ptr<sqlite::Database> database)
    : m_database(std::move(database))
{
    // One scheduler per database, shared by every store built on it.
    sqlite::DriftWalFlusher::of(*m_database, driftStoreName(DriftStore::streamingPackets));
}

QString StreamingPacketStoreImpl::unsentPageSql(int idCount, bool withSequence)
{
    return QStringLiteral("SELECT ") + refColumns() + unsentFrom() +
           QStringLiteral(" AND packet_send_status.message_id IN (") +
           sqlite::placeholderList(idCount) + QStringLiteral(") ") +
           (withSequence ? QStringLiteral("AND (packet_send_status.sequence_number > ? OR "
                                          "packet_send_status.sequence_number < 0) ")
                         : QString()) +
           QStringLiteral("ORDER BY packet_send_status.sequence_number ASC LIMIT ?");
}

QCoro::Task<Result<bool>> StreamingPacketStoreImpl::isUnchangedControlRow(StreamingPacket packet)
{
    if (packet.sequenceNumber >= 0) {
        co_return false;
    }
    std::vector<SqlValue> key{packet.messageId, packet.sequenceNumber};
    auto stored = co_await m_database->selectOne(
        QStringLiteral("SELECT data FROM streaming_packets WHERE message_id = ? AND "
                       "sequence_number = ? LIMIT 1"),
        std::move(key));
    if (!stored) {
        co_return failure(ondrelErrorFromSqlite(stored.error()));
    }
    if (!*stored) {
        co_return false;
    }
    co_return (*stored)->blob(u"data").value_or(QByteArray()) == packet.data;
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::put(StreamingPacket packet)
{
    QList<StreamingPacket> one{std::move(packet)};
    co_return co_await putAll(std::move(one));
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::putAll(QList<StreamingPacket> packets)
{
    std::vector<PacketStep> steps;
    for (const auto& packet : packets) {
        auto unchanged = co_await isUnchangedControlRow(packet);
        if (!unchanged) {
            co_return unchanged.error();
        }
        if (*unchanged) {
            continue;
        }
        auto writes = stagedWrites(packet);
        if (!writes) {
            co_return ondrelErrorFromSqlite(writes.error());
        }
        steps.insert(steps.end(), writes->begin(), writes->end());
    }
    if (steps.empty()) {
        co_return std::nullopt;
    }
    auto batch = batchOf(std::move(steps));
    auto job = m_database->transaction<std::vector<qint64>>(std::move(batch));
    co_return voidOf(co_await job);
}

QCoro::Task<Result<bool>> StreamingPacketStoreImpl::contains(StreamingPacket packet)
{
    std::vector<SqlValue> key{packet.messageId, packet.sequenceNumber};
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT ") + refColumns() +
            QStringLiteral(" FROM streaming_packets WHERE streaming_packets.message_id = ? AND "
                           "streaming_packets.sequence_number = ? LIMIT 1"),
        std::move(key));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return row->has_value();
}

QCoro::Task<Result<QList<StreamingPacket>>>
StreamingPacketStoreImpl::readUnsentPackets(QStringList messageIds,
                                            std::optional<qint64> afterSequence, int limit)
{
    QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty()) {
        co_return QList<StreamingPacket>();
    }
    // Both statements run back to back on the store's one connection, so no write of this
    // process comes between them.
    auto read = unsentPageOf(std::move(ids), afterSequence, limit);
    auto job = m_database->run<QList<StreamingPacket>>(std::move(read));
    auto page = co_await job;
    co_return toResult(std::move(page));
}

QCoro::Task<Result<QList<StreamingPacketRef>>>
StreamingPacketStoreImpl::readRefs(QString sql, std::vector<SqlValue> values)
{
    auto rows = co_await m_database->select(std::move(sql), std::move(values));
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QList<StreamingPacketRef> refs;
    refs.reserve(qsizetype(rows->size()));
    for (const auto& row : *rows) {
        auto ref = toRef(row);
        if (!ref) {
            co_return failure(ondrelErrorFromSqlite(ref.error()));
        }
        refs.append(*ref);
    }
    co_return refs;
}

QCoro::Task<Result<QList<StreamingPacketRef>>> StreamingPacketStoreImpl::readUnsentRefs()
{
    co_return co_await readRefs(QStringLiteral("SELECT ") + refColumns() + unsentFrom() +
                                    QStringLiteral("  ORDER BY packet_send_status.message_id, "
                                                   "packet_send_status.sequence_number"),
                                {});
}

QCoro::Task<Result<QList<StreamingPacketRef>>>
StreamingPacketStoreImpl::readUnsentRefsForMessageIds(QStringList messageIds)
{
    const QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty()) {
        co_return QList<StreamingPacketRef>();
    }
    co_return co_await readRefs(QStringLiteral("SELECT ") + refColumns() + unsentFrom() +
                                    QStringLiteral(" AND packet_send_status.message_id IN (") +
                                    sqlite::placeholderList(ids.size()) +
                                    QStringLiteral(") ORDER BY packet_send_status.message_id, "
                                                   "packet_send_status.sequence_number"),
                                idValues(ids));
}

QCoro::Task<Result<QList<StreamingPacketRef>>>
StreamingPacketStoreImpl::readRefsForMessageIds(QStringList messageIds)
{
    const QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty()) {
        co_return QList<StreamingPacketRef>();
    }
    co_return co_await readRefs(QStringLiteral("SELECT ") + refColumns() +
                                    QStringLiteral(" FROM streaming_packets WHERE "
                                                   "streaming_packets.message_id IN (") +
                                    sqlite::placeholderList(ids.size()) + QStringLiteral(")"),
                                idValues(ids));
}

QCoro::Task<Result<QList<StreamingPacketRef>>> StreamingPacketStoreImpl::readAllRefs()
{
    co_return co_await readRefs(
        QStringLiteral("SELECT ") + refColumns() + QStringLiteral(" FROM streaming_packets "), {});
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::markSent(QList<StreamingPacketRef> refs,
                                                           DateTime sentAt)
{
    if (refs.isEmpty()) {
        co_return std::nullopt;
    }
    // Whole seconds, rounded down also before 1970.
    const qint64 micros = sentAt.microsecondsSinceEpoch();
    const qint64 seconds = micros / 1000000 - (micros % 1000000 < 0 ? 1 : 0);
    std::vector<PacketStep> steps;
    for (const auto& ref : refs) {
        steps.push_back({QStringLiteral("UPDATE packet_send_status SET sent_at = ? WHERE "
                                        "message_id = ? AND sequence_number = ?"),
                         {seconds, ref.messageId, ref.sequenceNumber},
                         sqlite::writesTo(statusName(), sqlite::UpdateKind::Update)});
    }
    auto batch = batchOf(std::move(steps));
    auto job = m_database->transaction<std::vector<qint64>>(std::move(batch));
    co_return voidOf(co_await job);
}

QCoro::Task<Result<SendStatusReconciliation>>
StreamingPacketStoreImpl::reconcileSendStatus(QStringList messageIds)
{
    QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty()) {
        co_return SendStatusReconciliation{};
    }
    auto repair = reconciliationOf(std::move(ids));
    auto job = m_database->transaction<SendStatusReconciliation>(std::move(repair));
    co_return toResult(co_await job);
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::deletePacket(StreamingPacket packet)
{
    std::vector<PacketStep> steps{
        {QStringLiteral(
             "DELETE FROM streaming_packets WHERE message_id = ? AND sequence_number = ?"),
         {packet.messageId, packet.sequenceNumber},
         sqlite::writesTo(packetsName(), sqlite::UpdateKind::Delete)},
        {QStringLiteral(
             "DELETE FROM packet_send_status WHERE message_id = ? AND sequence_number = ?"),
         {packet.messageId, packet.sequenceNumber},
         sqlite::writesTo(statusName(), sqlite::UpdateKind::Delete)}};
    auto batch = batchOf(std::move(steps));
    auto job = m_database->transaction<std::vector<qint64>>(std::move(batch));
    co_return voidOf(co_await job);
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::deleteForMessageIds(QStringList messageIds)
{
    const QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    const QString marks = sqlite::placeholderList(ids.size());
    std::vector<PacketStep> steps{
        {QStringLiteral("DELETE FROM streaming_packets WHERE message_id IN (") + marks +
             QStringLiteral(")"),
         idValues(ids), sqlite::writesTo(packetsName(), sqlite::UpdateKind::Delete)},
        {QStringLiteral("DELETE FROM packet_send_status WHERE message_id IN (") + marks +
             QStringLiteral(")"),
         idValues(ids), sqlite::writesTo(statusName(), sqlite::UpdateKind::Delete)}};
    auto batch = batchOf(std::move(steps));
    auto job = m_database->transaction<std::vector<qint64>>(std::move(batch));
    co_return voidOf(co_await job);
}

QCoro::Task<Result<qint64>> StreamingPacketStoreImpl::count()
{
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT COUNT(message_id) AS packets FROM streaming_packets"));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"packets").value_or(0) : 0;
}

QCoro::Task<Result<qint64>> StreamingPacketStoreImpl::countPackets(QStringList messageIds,
                                                                   qint64 from, qint64 to)
{
    const QStringList ids = distinctIds(messageIds);
    if (ids.isEmpty() || to < from) {
        co_return 0;
    }
    std::vector<SqlValue> values = idValues(ids);
    values.emplace_back(from);
    values.emplace_back(to);
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT COUNT(DISTINCT sequence_number) AS packets FROM streaming_packets "
                       "WHERE message_id IN (") +
            sqlite::placeholderList(ids.size()) +
            QStringLiteral(") AND sequence_number >= ? AND sequence_number <= ?"),
        std::move(values));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"packets").value_or(0) : 0;
}

Stream<Result<QMap<QString, qint64>>> StreamingPacketStoreImpl::watchPendingCountsByMessage()
{
    using Counts = Result<QMap<QString, qint64>>;
    auto rows = sqlite::watchDriftTables<sqlite::Rows>(m_database, {statusName()},
                                                       pendingCountsRead(m_database));
    return rows
        .map([](const SqlResult<sqlite::Rows>& read) -> Counts {
            if (!read) {
                return failure(ondrelErrorFromSqlite(read.error()));
            }
            return countsOf(*read);
        })
        .distinct()
        .debounce(m_database->clock(), kCountsDebounce);
}

QCoro::Task<void> StreamingPacketStoreImpl::flush()
{
    co_await sqlite::DriftWalFlusher::of(*m_database, driftStoreName(DriftStore::streamingPackets))
        .flush();
}

QCoro::Task<VoidResult> StreamingPacketStoreImpl::clear()
{
    std::vector<PacketStep> steps{{QStringLiteral("DELETE FROM streaming_packets"),
                                   {},
                                   sqlite::writesTo(packetsName(), sqlite::UpdateKind::Delete)},
                                  {QStringLiteral("DELETE FROM packet_send_status"),
                                   {},
                                   sqlite::writesTo(statusName(), sqlite::UpdateKind::Delete)}};
    auto batch = batchOf(std::move(steps));
    auto job = m_database->transaction<std::vector<qint64>>(std::move(batch));
    co_return voidOf(co_await job);
}

} // namespace ondrel

#include "data/messages/unsent/local_bytes_packets_data_source_impl.h"

#include "data/core/sqlite_error_cause.h"
#include "data/messages/unsent/bytes_packets_database.h"
#include "data/messages/unsent/insert_rows.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "platform/sqlite/companion.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// The bytes of a legacy record's "data": a byte array as it is, a list of integers as their low
// eight bits; none for anything else.
std::optional<QByteArray> legacyBytes(const docstore::Json& value)
{
    if (value.is_binary()) {
        const auto& binary = value.get_binary();
        return QByteArray(reinterpret_cast<const char*>(binary.data()), qsizetype(binary.size()));
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(value.size()));
    for (const auto& item : value) {
        if (!item.is_number_integer()) {
            return std::nullopt;
        }
        bytes.append(char(item.get<qint64>() & 0xff));
    }
    return bytes;
}

} // namespace

LocalBytesPacketsDataSourceImpl::LocalBytesPacketsDataSourceImpl(Deps deps)
    : m_database(std::move(deps.database)), m_mainDocuments(std::move(deps.mainDocuments)),
      m_legacyFilePath(std::move(deps.legacyFilePath)),
      m_logger(LoggerFactory::getLogger(QStringLiteral("LocalBytesPacketsDataSource")))
{}

QCoro::Task<VoidResult>
LocalBytesPacketsDataSourceImpl::requireLegacyPacketsDrained(bool keepPackets)
{
    if (m_drained) {
        co_return std::nullopt;
    }
    if (m_drain) {
        Completer<VoidResult> running = *m_drain;
        co_return co_await running.future();
    }
    auto self = shared_from_this();
    Completer<VoidResult> pass;
    m_drain = pass;
    VoidResult outcome = co_await drainOnce(keepPackets && !m_cleared);
    m_drain.reset();
    pass.complete(outcome);
    co_return outcome;
}

QCoro::Task<VoidResult> LocalBytesPacketsDataSourceImpl::drainOnce(bool importing)
{
    if (!m_legacyFilePath.isEmpty() &&
        docstore::DocumentDatabase::databaseExists(m_legacyFilePath)) {
        auto opened = co_await docstore::DocumentDatabase::open(m_legacyFilePath);
        if (!opened) {
            co_return toOndrelError(opened.error());
        }
        VoidResult moved = co_await drainStore(*opened, importing);
        co_await opened->close();
        if (moved) {
            co_return moved;
        }
        if (docstore::StoreStatus failed =
                co_await docstore::DocumentDatabase::deleteDatabase(m_legacyFilePath)) {
            m_logger->e(QStringLiteral("Failed to delete ondrel_bytes_packets.db after moving "
                                       "its audio packets"),
                        {.cause = toOndrelError(*failed)});
        }
    }
    if (m_mainDocuments) {
        if (VoidResult moved = co_await drainStore(*m_mainDocuments, importing)) {
            co_return moved;
        }
    }
    m_drained = true;
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
LocalBytesPacketsDataSourceImpl::drainStore(docstore::DocumentDatabase database, bool importing)
{
    auto records = co_await database.getAll(legacyStoreName());
    if (!records) {
        co_return toOndrelError(records.error());
    }
    if (records->empty()) {
        co_return std::nullopt;
    }
    const std::size_t count = records->size();
    if (importing) {
        if (VoidResult failed = co_await insertLegacyRecords(std::move(*records))) {
            co_return failed;
        }
        m_logger->i(
            QStringLiteral("Carried %1 legacy audio packets over into bytes_packets").arg(count));
    }
    // Unreadable and discarded records go with the store too.
    auto cleared = co_await database.clear(legacyStoreName());
    if (!cleared) {
        co_return toOndrelError(cleared.error());
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
LocalBytesPacketsDataSourceImpl::insertLegacyRecords(std::vector<docstore::Record> records)
{
    std::vector<sqlite::BoundStatement> inserts;
    for (const docstore::Record& record : records) {
        const docstore::Json& value = record.json();
        std::optional<QByteArray> bytes;
        std::optional<qint64> savedAt;
        if (value.is_object()) {
            if (auto data = value.find("data"); data != value.end()) {
                bytes = legacyBytes(*data);
            }
            if (auto timestamp = value.find("timestamp");
                timestamp != value.end() && timestamp->is_number_integer()) {
                savedAt = timestamp->get<qint64>();
            }
        }
        if (!bytes || !savedAt) {
            m_logger->e(QStringLiteral("Skipping unreadable legacy audio packet ") + record.key);
            continue;
        }
        auto statement = sqlite::insertStatement(bytes_packets_db::table(),
                                                 sqlite::Companion()
                                                     .set(QStringLiteral("message_id"), record.key)
                                                     .set(QStringLiteral("data"), *bytes)
                                                     .set(QStringLiteral("saved_at_ms"), *savedAt),
                                                 sqlite::InsertMode::InsertOrIgnore);
        if (!statement) {
            co_return ondrelErrorFromSqlite(statement.error());
        }
        inserts.push_back(std::move(*statement));
    }
    if (inserts.empty()) {
        co_return std::nullopt;
    }
    auto written =
        co_await insertRows(m_database, std::move(inserts), bytes_packets_db::tableName());
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    co_return std::nullopt;
}

QCoro::Task<void> LocalBytesPacketsDataSourceImpl::drainLegacyPacketsBestEffort(bool keepPackets)
{
    if (VoidResult failed = co_await requireLegacyPacketsDrained(keepPackets)) {
        m_logger->e(QStringLiteral("Draining the legacy audio packets failed; they stay where they "
                                   "are and the next call retries"),
                    {.cause = *failed});
    }
}

QCoro::Task<Result<bool>> LocalBytesPacketsDataSourceImpl::hasBytes(QString messageId)
{
    if (VoidResult failed = co_await requireLegacyPacketsDrained()) {
        co_return failure(*failed);
    }
    std::vector<sqlite::SqlValue> key{messageId};
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT message_id FROM bytes_packets WHERE message_id = ?"),
        std::move(key));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return row->has_value();
}

QCoro::Task<VoidResult> LocalBytesPacketsDataSourceImpl::remove(QString messageId)
{
    if (VoidResult failed = co_await requireLegacyPacketsDrained()) {
        co_return failed;
    }
    std::vector<sqlite::SqlValue> key{messageId};
    auto deleted = co_await m_database->execute(
        QStringLiteral("DELETE FROM bytes_packets WHERE message_id = ?"), std::move(key),
        sqlite::writesTo(bytes_packets_db::tableName(), sqlite::UpdateKind::Delete));
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<qint64>> LocalBytesPacketsDataSourceImpl::getSize()
{
    co_await drainLegacyPacketsBestEffort(true);
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT COALESCE(SUM(LENGTH(data)), 0) AS total_bytes FROM bytes_packets"));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"total_bytes").value_or(0) : 0;
}

QCoro::Task<void> LocalBytesPacketsDataSourceImpl::clear()
{
    auto self = shared_from_this();
    m_cleared = true;
    co_await drainLegacyPacketsBestEffort(false);
    if (!m_drained && !m_legacyFilePath.isEmpty()) {
        if (docstore::StoreStatus failed =
                co_await docstore::DocumentDatabase::deleteDatabase(m_legacyFilePath)) {
            m_logger->e(QStringLiteral("Failed to delete ondrel_bytes_packets.db while clearing "
                                       "the audio packets"),
                        {.cause = toOndrelError(*failed)});
        }
    }
    auto deleted = co_await m_database->execute(
        QStringLiteral("DELETE FROM bytes_packets"), {},
        sqlite::writesTo(bytes_packets_db::tableName(), sqlite::UpdateKind::Delete));
    if (!deleted) {
        m_logger->e(QStringLiteral("Failed to empty the audio packets"),
                    {.cause = ondrelErrorFromSqlite(deleted.error())});
    }
}

} // namespace ondrel

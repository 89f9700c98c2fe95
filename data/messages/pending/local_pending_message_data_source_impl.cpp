#include "data/messages/pending/local_pending_message_data_source_impl.h"

#include "data/core/sqlite_error_cause.h"
#include "data/messages/mappers/pending_message_mapper.h"
#include "data/messages/pending/pending_messages_database.h"
#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/docstore/record.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/drift_wal_flusher.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::SqlValue;

QString selectAll()
{
    return QStringLiteral("SELECT * FROM pending_messages");
}

Result<QList<PendingMessage>> messagesOf(const sqlite::SqlResult<sqlite::Rows>& rows)
{
    if (!rows) {
        return failure(ondrelErrorFromSqlite(rows.error()));
    }
    auto messages = PendingMessageRowMapper::fromRows(*rows);
    if (!messages) {
        return failure(ondrelErrorFromSqlite(messages.error()));
    }
    return *messages;
}

std::function<sqlite::SqlResult<int>(sqlite::Connection&)>
insertOrIgnoreAll(std::vector<sqlite::BoundStatement> statements)
{
    return [statements = std::move(statements)](sqlite::Connection& c) -> sqlite::SqlResult<int> {
        int inserted = 0;
        for (const auto& statement : statements) {
            auto done = c.execute(
                statement.sql, statement.values,
                sqlite::writesTo(pending_messages_db::tableName(), sqlite::UpdateKind::Insert));
            if (!done) {
                return std::unexpected(done.error());
            }
            inserted += int(done->changes);
        }
        return inserted;
    };
}

// Whether `path` names a file inside `folder` once both are resolved (links, "..").
bool liesInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty()) {
        return false;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty()) {
        return false;
    }
    return file.startsWith(root + QLatin1Char('/'));
}

} // namespace

PendingMessage salvageLegacyPendingRecord(const QString& key, const nlohmann::ordered_json& value)
{
    PendingMessage message{.type = PendingMessageType::channel,
                           .status = MessageStatus::paused,
                           .uniqueMessageId = key,
                           .isPartialTranscription = false,
                           .isPrerecordedMessage = false,
                           .isTextMessage = false,
                           .isVoicemail = false,
                           .audioDelivery = AudioDelivery::streaming,
                           .streamFinished = false};
    if (value.is_object()) {
        auto workspace = value.find("workspaceGuid");
        if (workspace != value.end() && workspace->is_string()) {
            message.workspaceGuid = json::toQString(*workspace);
        }
        auto finished = value.find("streamFinished");
        if (finished != value.end() && finished->is_boolean()) {
            message.streamFinished = finished->get<bool>();
        }
        auto created = value.find("createdAt");
        if (created != value.end() && created->is_string()) {
            message.createdAt = DateTime::tryParse(json::toQString(*created));
        }
    }
    return message;
}

LocalPendingMessageDataSourceImpl::LocalPendingMessageDataSourceImpl(Deps deps, Clock& clock)
    : m_database(std::move(deps.database)), m_legacyDatabase(std::move(deps.legacyDatabase)),
      m_recordingsFolder(std::move(deps.recordingsFolder)), m_clock(clock),
      m_logger(LoggerFactory::getLogger(QStringLiteral("LocalPendingMessageDataSource")))
{
    sqlite::DriftWalFlusher::of(*m_database, driftStoreName(DriftStore::pendingMessages));
}

// ----- carry-over -----

QCoro::Task<VoidResult>
LocalPendingMessageDataSourceImpl::requireLegacyMessagesDrained(bool keepMessages)
{
    if (m_legacyDrained) {
        co_return std::nullopt;
    }
    if (m_legacyDrain) {
        // A pass is running: join it (this call's own choice has no effect then).
        Completer<VoidResult> running = *m_legacyDrain;
        co_return co_await running.future();
    }
    Completer<VoidResult> pass;
    m_legacyDrain = pass;
    auto alive = weak_from_this();
    VoidResult outcome = co_await drainPass(keepMessages && !m_discardLegacy);
    if (!alive.expired()) {
        m_legacyDrain.reset();
    }
    pass.complete(outcome);
    co_return outcome;
}

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::drainPass(bool carryOver)
{
    if (!m_legacyDatabase) {
        m_legacyDrained = true;
        co_return std::nullopt;
    }
    docstore::DocumentDatabase legacy = *m_legacyDatabase;
    auto records = co_await legacy.getAll(legacyStoreName());
    if (!records) {
        co_return toOndrelError(records.error());
    }
    if (!records->empty()) {
        if (carryOver) {
            const qsizetype read = qsizetype(records->size());
            auto salvaged = co_await insertLegacyRecords(std::move(*records));
            if (!salvaged) {
                co_return salvaged.error();
            }
            m_logger->i(QStringLiteral("Carried %1 legacy pending messages over (%2 salvaged)")
                            .arg(read)
                            .arg(*salvaged));
        }
        auto dropped = co_await legacy.clear(legacyStoreName());
        if (!dropped) {
            co_return toOndrelError(dropped.error());
        }
    }
    m_legacyDrained = true;
    co_return std::nullopt;
}

QCoro::Task<Result<int>>
LocalPendingMessageDataSourceImpl::insertLegacyRecords(std::vector<docstore::Record> records)
{
    int salvaged = 0;
    std::vector<sqlite::BoundStatement> statements;
    for (const auto& record : records) {
        auto message = PendingMessageMapper::fromSembast(record.json());
        if (!message) {
            m_logger->e(QStringLiteral("Salvaging unmappable legacy pending message ") + record.key,
                        {.cause = message.error()});
            message = salvageLegacyPendingRecord(record.key, record.json());
            ++salvaged;
        }
        auto statement = sqlite::insertStatement(pending_messages_db::table(),
                                                 PendingMessageRowMapper::toCompanion(*message),
                                                 sqlite::InsertMode::InsertOrIgnore);
        if (!statement) {
            co_return failure(ondrelErrorFromSqlite(statement.error()));
        }
        statements.push_back(std::move(*statement));
    }
    auto batch = insertOrIgnoreAll(std::move(statements));
    auto job = m_database->transaction<int>(std::move(batch));
    auto inserted = co_await job;
    if (!inserted) {
        co_return failure(ondrelErrorFromSqlite(inserted.error()));
    }
    co_return salvaged;
}

QCoro::Task<void>
LocalPendingMessageDataSourceImpl::drainLegacyMessagesBestEffort(bool keepMessages)
{
    if (auto failed = co_await requireLegacyMessagesDrained(keepMessages)) {
        m_logger->e(QStringLiteral("Carrying the legacy pending messages over failed; they stay "
                                   "where they are and the next call retries"),
                    {.cause = *failed});
    }
}

// ----- reading -----

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::selectById(QString id)
{
    std::vector<SqlValue> key{id};
    auto row = co_await m_database->selectOne(
        selectAll() + QStringLiteral(" WHERE unique_message_id = ?"), std::move(key));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    if (!*row) {
        co_return std::optional<PendingMessage>();
    }
    auto message = PendingMessageRowMapper::fromRow(**row);
    if (!message) {
        co_return failure(ondrelErrorFromSqlite(message.error()));
    }
    co_return std::optional<PendingMessage>(std::move(*message));
}

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::read(QString id)
{
    auto found = co_await selectById(id);
    if (!found || *found) {
        co_return found;
    }
    if (auto failed = co_await requireLegacyMessagesDrained()) {
        co_return failure(*failed);
    }
    co_return co_await selectById(id);
}

QCoro::Task<Result<QList<PendingMessage>>> LocalPendingMessageDataSourceImpl::readAll()
{
    if (auto failed = co_await requireLegacyMessagesDrained()) {
        co_return failure(*failed);
    }
    co_return messagesOf(co_await m_database->select(selectAll()));
}

QCoro::Task<Result<QList<PendingMessage>>>
LocalPendingMessageDataSourceImpl::readAllByStatus(QList<MessageStatus> statuses)
{
    if (auto failed = co_await requireLegacyMessagesDrained()) {
        co_return failure(*failed);
    }
    if (statuses.isEmpty()) {
        co_return QList<PendingMessage>();
    }
    std::vector<SqlValue> names;
    for (MessageStatus status : statuses) {
        names.emplace_back(enumToText(kMessageStatusNames, status));
    }
    co_return messagesOf(co_await m_database->select(
        selectAll() + QStringLiteral(" WHERE status IN (") +
            sqlite::placeholderList(statuses.size()) + QStringLiteral(")"),
        std::move(names)));
}

QCoro::Task<Result<qint64>> LocalPendingMessageDataSourceImpl::count()
{
    if (auto failed = co_await requireLegacyMessagesDrained()) {
        co_return failure(*failed);
    }
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT COUNT(unique_message_id) AS messages FROM pending_messages"));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"messages").value_or(0) : 0;
}

// ----- writing -----

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::upsert(PendingMessage message)
{
    co_await drainLegacyMessagesBestEffort();
    auto stored = co_await selectById(message.uniqueMessageId);
    if (!stored) {
        co_return stored.error();
    }
    if (*stored && **stored == message) {
        co_return std::nullopt; // nothing would change: watchers stay quiet
    }
    auto statement = sqlite::insertStatement(pending_messages_db::table(),
                                             PendingMessageRowMapper::toCompanion(message),
                                             sqlite::InsertMode::Upsert);
    if (!statement) {
        co_return ondrelErrorFromSqlite(statement.error());
    }
    co_return co_await writeTable(statement->sql, statement->values, sqlite::UpdateKind::Any);
}

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::writeTable(QString sql,
                                                                      std::vector<SqlValue> values,
                                                                      sqlite::UpdateKind kind)
{
    auto written =
        co_await m_database->execute(std::move(sql), std::move(values),
                                     sqlite::writesTo(pending_messages_db::tableName(), kind));
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::writeAndReadBack(QString id, QStringList assignments,
                                                    std::vector<SqlValue> values)
{
    const QString sql = QStringLiteral("UPDATE pending_messages SET ") +
                        assignments.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE unique_message_id = ?");
    values.emplace_back(id);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto updated = co_await m_database->execute(
            sql, values,
            sqlite::writesTo(pending_messages_db::tableName(), sqlite::UpdateKind::Update));
        if (!updated) {
            co_return failure(ondrelErrorFromSqlite(updated.error()));
        }
        if (updated->changes > 0) {
            co_return co_await selectById(id);
        }
        if (attempt == 0) {
            // The message may still wait in the legacy store.
            if (auto failed = co_await requireLegacyMessagesDrained()) {
                co_return failure(*failed);
            }
        }
    }
    co_return std::optional<PendingMessage>();
}

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::updateFields(QString id, PendingMessageChanges changes)
{
    QStringList assignments;
    std::vector<SqlValue> values;
    const auto set = [&](const char* column, SqlValue value) {
        assignments.append(QString::fromLatin1(column) + QStringLiteral(" = ?"));
        values.push_back(std::move(value));
    };
    if (changes.status) {
        set("status", enumToText(kMessageStatusNames, *changes.status));
    }
    if (changes.serverGuid) {
        set("server_guid", *changes.serverGuid);
    }
    if (changes.streamKey) {
        set("stream_key", *changes.streamKey);
    }
    if (changes.filePath) {
        set("file_path", *changes.filePath);
    }
    if (changes.duration) {
        set("duration", *changes.duration);
    }
    if (changes.streamFinished) {
        set("stream_finished", *changes.streamFinished);
    }
    if (changes.completedAt) {
        set("completed_at_ms", PendingMessageRowMapper::millisecondsOf(*changes.completedAt));
    }
    if (changes.minimumRetryTime) {
        const auto& time = changes.minimumRetryTime->value;
        set("minimum_retry_time_ms",
            time ? SqlValue(PendingMessageRowMapper::millisecondsOf(*time)) : SqlValue());
    }
    if (changes.folderId) {
        set("folder_id", SqlValue(changes.folderId->value));
    }
    if (changes.endStreamReason) {
        set("end_stream_reason", enumToText(kEndStreamReasonNames, *changes.endStreamReason));
    }
    if (changes.increaseTotalPackets) {
        assignments.append(QStringLiteral("total_packets = total_packets + 1"));
    }
    if (changes.increasePacketsSent) {
        assignments.append(QStringLiteral("packets_sent = packets_sent + 1"));
    }
    if (changes.increaseSendAttempts) {
        assignments.append(QStringLiteral("send_attempts = send_attempts + 1"));
    }
    if (assignments.isEmpty()) {
        co_return co_await read(id);
    }
    co_return co_await writeAndReadBack(id, assignments, std::move(values));
}

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::updateStartAttempt(QString id,
                                                      std::optional<StartAttemptState> state,
                                                      std::optional<qint64> statusCode)
{
    auto stored = co_await selectById(id);
    if (!stored) {
        co_return stored;
    }
    if (*stored && (*stored)->startAttemptState == state &&
        (!statusCode || (*stored)->lastStartStatusCode == statusCode)) {
        co_return stored;
    }
    QStringList assignments{QStringLiteral("start_attempt_state = ?")};
    std::vector<SqlValue> values{state ? SqlValue(enumToText(kStartAttemptStateNames, *state))
                                       : SqlValue()};
    if (statusCode) {
        assignments.append(QStringLiteral("last_start_status_code = ?"));
        values.emplace_back(*statusCode);
    }
    co_return co_await writeAndReadBack(id, assignments, std::move(values));
}

QCoro::Task<Result<std::optional<PendingMessage>>>
LocalPendingMessageDataSourceImpl::addPacketsSent(QString id, qint64 count)
{
    if (count <= 0) {
        co_return co_await read(id);
    }
    QStringList assignments{QStringLiteral("packets_sent = packets_sent + ?")};
    std::vector<SqlValue> values{count};
    co_return co_await writeAndReadBack(id, assignments, std::move(values));
}

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::clearMinimumRetryTime(QStringList ids)
{
    QStringList kept;
    for (const QString& id : ids) {
        if (!id.isEmpty() && !kept.contains(id)) {
            kept.append(id);
        }
    }
    if (kept.isEmpty()) {
        co_return std::nullopt;
    }
    co_await drainLegacyMessagesBestEffort();
    std::vector<SqlValue> values;
    for (const QString& id : kept) {
        values.emplace_back(id);
    }
    co_return co_await writeTable(
        QStringLiteral("UPDATE pending_messages SET minimum_retry_time_ms = NULL WHERE "
                       "unique_message_id IN (") +
            sqlite::placeholderList(kept.size()) +
            QStringLiteral(") AND minimum_retry_time_ms IS NOT NULL"),
        std::move(values), sqlite::UpdateKind::Update);
}

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::remove(QString id)
{
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    if (auto failed = co_await requireLegacyMessagesDrained()) {
        co_return failed;
    }
    std::vector<SqlValue> key{id};
    co_return co_await writeTable(
        QStringLiteral("DELETE FROM pending_messages WHERE unique_message_id = ?"), std::move(key),
        sqlite::UpdateKind::Delete);
}

// ----- clearing, size, flush -----

QCoro::Task<void> LocalPendingMessageDataSourceImpl::deleteRecordedAudioFiles()
{
    auto rows =
        co_await m_database->select(QStringLiteral("SELECT file_path FROM pending_messages"));
    if (!rows) {
        m_logger->e(QStringLiteral("Could not read the queued rows to delete their recordings"),
                    {.cause = ondrelErrorFromSqlite(rows.error())});
        co_return;
    }
    for (const auto& row : *rows) {
        const QString path = row.text(u"file_path").value_or(QString());
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            continue;
        }
        // Paths come from rows (also from carried-over records): only the app's own recordings
        // are deleted.
        if (!liesInside(path, m_recordingsFolder)) {
            m_logger->w(QStringLiteral("Not deleting a queued recording outside the recordings "
                                       "folder: ") +
                            path,
                        {});
            continue;
        }
        QFile file(path);
        if (!file.remove()) {
            m_logger->e(QStringLiteral("Could not delete the recording at ") + path,
                        {.cause = OndrelError{.message = file.errorString(),
                                              .type = OndrelErrorType::unknown,
                                              .code = -1}});
        }
    }
}

QCoro::Task<VoidResult> LocalPendingMessageDataSourceImpl::clearQueue()
{
    m_discardLegacy = true;
    co_await drainLegacyMessagesBestEffort(false);
    co_await deleteRecordedAudioFiles();
    std::vector<SqlValue> none;
    co_return co_await writeTable(QStringLiteral("DELETE FROM pending_messages"), std::move(none),
                                  sqlite::UpdateKind::Delete);
}

QCoro::Task<void> LocalPendingMessageDataSourceImpl::clear()
{
    if (auto failed = co_await clearQueue()) {
        m_logger->e(QStringLiteral("Could not clear the pending messages"), {.cause = *failed});
    }
}

QCoro::Task<Result<qint64>> LocalPendingMessageDataSourceImpl::getStorageSizeInBytes()
{
    co_await drainLegacyMessagesBestEffort();
    auto rows = co_await m_database->select(selectAll());
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    if (rows->empty()) {
        co_return 0;
    }
    std::vector<docstore::Json> maps;
    maps.reserve(rows->size());
    for (const auto& row : *rows) {
        maps.push_back(PendingMessageRowMapper::storageMapFromRow(row));
    }
    co_return qint64(docstore::encodedRecordValuesSize(maps));
}

QCoro::Task<void> LocalPendingMessageDataSourceImpl::flush()
{
    co_await sqlite::DriftWalFlusher::of(*m_database, driftStoreName(DriftStore::pendingMessages))
        .flush();
}

// ----- watching -----

Stream<LocalPendingMessageDataSourceImpl::Event> LocalPendingMessageDataSourceImpl::watchRows()
{
    auto database = m_database;
    std::weak_ptr<sqlite::Database> weak = database;
    std::function<QCoro::Task<sqlite::SqlResult<sqlite::Rows>>()> readRows =
        [weak]() -> QCoro::Task<sqlite::SqlResult<sqlite::Rows>> {
        if (auto db = weak.lock()) {
            return db->select(selectAll());
        }
        return []() -> QCoro::Task<sqlite::SqlResult<sqlite::Rows>> {
            co_return std::unexpected(sqlite::SqliteError::closed(QString()));
        }();
    };
    return sqlite::watchDriftTables<sqlite::Rows>(database, {pending_messages_db::tableName()},
                                                  readRows)
        .distinct()
        .map([](const sqlite::SqlResult<sqlite::Rows>& rows) { return messagesOf(rows); });
}

Stream<Result<QList<PendingMessage>>> LocalPendingMessageDataSourceImpl::watchAll()
{
    std::weak_ptr<LocalPendingMessageDataSourceImpl> self = weak_from_this();
    return ondrel::detail::makeStream<Event>(
        [self](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            runDetached(watchLoop(self, sink), QStringLiteral("pending messages watch"));
        });
}

QCoro::Task<void>
LocalPendingMessageDataSourceImpl::watchLoop(std::weak_ptr<LocalPendingMessageDataSourceImpl> self,
                                             std::weak_ptr<ondrel::detail::Sink<Event>> sink)
{
    while (true) {
        auto listener = sink.lock();
        auto store = self.lock();
        if (!listener || !listener->isActive() || !store) {
            co_return;
        }
        if (store->m_legacyDrained) {
            break;
        }
        auto failed = co_await store->requireLegacyMessagesDrained();
        if (!failed) {
            break;
        }
        store->m_logger->e(QStringLiteral("Cannot start watching pending messages until the "
                                          "legacy carry-over succeeds; retrying in 0:00:05.000000"),
                           {.cause = *failed});
        Clock& clock = store->m_clock;
        store.reset();
        listener.reset();
        co_await clock.delay(kWatchRetryDelay);
    }
    auto listener = sink.lock();
    auto store = self.lock();
    if (!listener || !listener->isActive() || !store) {
        co_return;
    }
    ondrel::detail::pipe(
        store->watchRows(), listener,
        [](ondrel::detail::Sink<Event>& down, const Event& value) { down.deliver(value); });
}

} // namespace ondrel

#include "data/attachments/local_attachment_data_source_v2_impl.h"

#include "data/core/drift_store.h"
#include "data/core/drift_stores_cleanup.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::Connection;
using sqlite::SqlResult;
using sqlite::SqlValue;

constexpr int kMaxValuesPerStatement = 500;

// "column IN (?, ?)" with the values appended to `params`.
QString inList(const QString& column, const QStringList& values, std::vector<SqlValue>& params)
{
    for (const auto& value : values) {
        params.emplace_back(value);
    }
    return column + QStringLiteral(" IN (") + sqlite::placeholderList(values.size()) +
           QLatin1Char(')');
}

SqlResult<QList<AttachmentRecord>> toRecords(const sqlite::Rows& rows)
{
    QList<AttachmentRecord> records;
    records.reserve(qsizetype(rows.size()));
    for (const auto& row : rows) {
        auto record = AttachmentRecord::fromRow(row);
        if (!record) {
            return std::unexpected(record.error());
        }
        records.append(std::move(*record));
    }
    return records;
}

SqlResult<std::optional<AttachmentData>> readStored(Connection& c, const QString& id)
{
    auto row = c.selectOne(QStringLiteral("SELECT * FROM attachment_records WHERE id = ?"), {id});
    if (!row) {
        return std::unexpected(row.error());
    }
    if (!*row) {
        return std::optional<AttachmentData>();
    }
    auto record = AttachmentRecord::fromRow(**row);
    if (!record) {
        return std::unexpected(record.error());
    }
    auto attachment = AttachmentRecordMapper::fromRow(*record);
    if (!attachment) {
        return std::unexpected(attachment.error());
    }
    return std::optional<AttachmentData>(std::move(*attachment));
}

SqlResult<void> writeWhole(Connection& c, const AttachmentData& attachment)
{
    auto statement = sqlite::insertStatement(attachmentRecordsTable(),
                                             AttachmentRecordMapper::toCompanion(attachment),
                                             sqlite::InsertMode::Upsert);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    if (auto done = c.execute(statement->sql, statement->values,
                              sqlite::writesTo(attachmentRecordsTableName()));
        !done) {
        return std::unexpected(done.error());
    }
    return {};
}

// The attachment to write: the incoming one unless it equals the stored row.
std::optional<AttachmentData> unlessUnchanged(const AttachmentData& incoming,
                                              const std::optional<AttachmentData>& stored)
{
    if (stored && *stored == incoming) {
        return std::nullopt;
    }
    return incoming;
}

int uploadOrder(const std::optional<AttachmentUploadStateV2>& state)
{
    return state ? int(*state) : 0;
}

int downloadOrder(const std::optional<AttachmentDownloadStateV2>& state)
{
    return state ? int(*state) : 0;
}

bool hasFailureReason(const std::optional<AttachmentFailedInfo>& info)
{
    return info && (info->uploadFailedReason || info->downloadFailedReason);
}

bool isServerDone(const std::optional<ServerAttachmentStatus>& status)
{
    return status == ServerAttachmentStatus::uploaded || status == ServerAttachmentStatus::complete;
}

// Keeps the stored sizes of the file and preview when the incoming ones have no width.
AttachmentData withStoredDimensions(AttachmentData result, const AttachmentData& stored)
{
    if (stored.fileInfo && stored.fileInfo->width &&
        (!result.fileInfo || !result.fileInfo->width)) {
        if (!result.fileInfo) {
            result.fileInfo = stored.fileInfo;
        } else {
            result.fileInfo->width = stored.fileInfo->width;
            if (stored.fileInfo->height) {
                result.fileInfo->height = stored.fileInfo->height;
            }
        }
    }
    if (stored.previewInfo && stored.previewInfo->width &&
        (!result.previewInfo || !result.previewInfo->width)) {
        if (!result.previewInfo) {
            result.previewInfo = stored.previewInfo;
        } else {
            result.previewInfo->width = stored.previewInfo->width;
            if (stored.previewInfo->height) {
                result.previewInfo->height = stored.previewInfo->height;
            }
        }
    }
    return result;
}

} // namespace

std::optional<AttachmentData> validAttachmentOver(const AttachmentData& incoming,
                                                  const std::optional<AttachmentData>& stored)
{
    if (incoming.type != AttachmentType::file) {
        if (!stored) {
            return incoming;
        }
        AttachmentData result = withStoredDimensions(incoming, *stored);
        return result == *stored ? std::nullopt : std::optional(result);
    }
    const bool hasPath = incoming.fileInfo && incoming.fileInfo->filePath;
    if (!hasPath && !incoming.isPending()) {
        return std::nullopt;
    }
    if (!stored) {
        return incoming;
    }
    const AttachmentData& s = *stored;
    AttachmentData result = incoming;
    if (incoming.uploadState && uploadOrder(incoming.uploadState) < uploadOrder(s.uploadState)) {
        // A new failure report is written as it came, with its lower state.
        if (incoming.failedInfo && incoming.failedInfo != s.failedInfo) {
            return incoming;
        }
        result.uploadState = s.uploadState;
    } else if (!incoming.uploadState && s.uploadState) {
        result.uploadState = s.uploadState;
        if (!incoming.progressInfo) {
            result.progressInfo = s.progressInfo;
        }
    } else if (incoming.downloadState &&
               downloadOrder(incoming.downloadState) < downloadOrder(s.downloadState)) {
        result.downloadState = s.downloadState;
    }
    const bool bothUploading = s.uploadState == AttachmentUploadStateV2::uploading &&
                               result.uploadState == AttachmentUploadStateV2::uploading;
    const bool bothDownloading = s.downloadState == AttachmentDownloadStateV2::downloading &&
                                 result.downloadState == AttachmentDownloadStateV2::downloading;
    if (hasFailureReason(s.failedInfo) && !hasFailureReason(result.failedInfo) &&
        (bothUploading || bothDownloading)) {
        result.failedInfo = s.failedInfo;
    }
    if (s.fileInfo && s.fileInfo->filePath && result.fileInfo && !result.fileInfo->filePath) {
        result.fileInfo->filePath = s.fileInfo->filePath;
    }
    result = withStoredDimensions(std::move(result), s);
    if (!result.messageId) {
        result.messageId = s.messageId;
    }
    if (!result.conversationId) {
        result.conversationId = s.conversationId;
    }
    if (!result.signedInfo) {
        result.signedInfo = s.signedInfo;
    }
    if (isServerDone(s.serverStatus) && !isServerDone(result.serverStatus)) {
        result.serverStatus = s.serverStatus;
    }
    return result == s ? std::nullopt : std::optional(result);
}

std::shared_ptr<LocalAttachmentDataSourceV2Impl> LocalAttachmentDataSourceV2Impl::create(Deps deps)
{
    std::shared_ptr<LocalAttachmentDataSourceV2Impl> self(
        new LocalAttachmentDataSourceV2Impl(std::move(deps)));
    runDetached(prepare(self->m_migration, self->m_db, self->m_ready),
                QStringLiteral("attachments migration"));
    return self;
}

LocalAttachmentDataSourceV2Impl::LocalAttachmentDataSourceV2Impl(Deps deps)
    : m_db(deps.database), m_cleanup(std::move(deps.storesCleanup)),
      m_migration(std::make_shared<AttachmentsLegacyStoreMigration>(
          deps.database, std::move(deps.analytics), std::move(deps.legacyDatabase))),
      m_log(LoggerFactory::getLogger(QStringLiteral("LocalAttachmentDataSourceV2Impl")))
{}

QCoro::Task<void>
LocalAttachmentDataSourceV2Impl::prepare(std::shared_ptr<AttachmentsLegacyStoreMigration> migration,
                                         std::shared_ptr<sqlite::Database> database,
                                         Completer<void> ready)
{
    co_await migration->run();
    // A failed collapse rolled itself back; the store opens all the same.
    co_await collapseLegacyAttachmentKeys(database);
    ready.complete();
}

QCoro::Task<void> LocalAttachmentDataSourceV2Impl::afterMigration()
{
    if (!m_migrated) {
        co_await m_ready.future();
        m_migrated = true;
    }
}

namespace {

template <typename T>
QCoro::Task<void> forwardWhenReady(Completer<void> ready,
                                   std::weak_ptr<LocalAttachmentDataSourceV2Impl> owner,
                                   std::function<Stream<T>()> factory,
                                   std::weak_ptr<ondrel::detail::Sink<T>> weakSink,
                                   std::function<void()> markMigrated)
{
    co_await ready.future();
    auto sink = weakSink.lock();
    if (!sink || !sink->isActive() || !owner.lock()) {
        co_return;
    }
    markMigrated();
    ondrel::detail::pipe(factory(), sink, [](ondrel::detail::Sink<T>& down, const T& value) {
        down.deliver(value);
    });
}

} // namespace

template <typename T>
Stream<T> LocalAttachmentDataSourceV2Impl::streamAfterMigration(std::function<Stream<T>()> factory)
{
    if (m_migrated) {
        return factory();
    }
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    Completer<void> ready = m_ready;
    return ondrel::detail::makeStream<T>(
        [weak, ready, factory](const std::shared_ptr<ondrel::detail::Sink<T>>& sink) {
            auto markMigrated = [weak] {
                if (auto self = weak.lock()) {
                    self->m_migrated = true;
                }
            };
            runDetached(forwardWhenReady<T>(ready, weak, factory, sink, markMigrated),
                        QStringLiteral("attachment watch after the migration"));
        });
}

QCoro::Task<VoidResult> LocalAttachmentDataSourceV2Impl::upsert(AttachmentData attachment,
                                                                bool validate)
{
    co_await afterMigration();
    std::function<SqlResult<std::optional<AttachmentData>>(Connection&)> body =
        [attachment, validate](Connection& c) -> SqlResult<std::optional<AttachmentData>> {
        auto stored = readStored(c, attachment.attachmentId);
        if (!stored) {
            return std::unexpected(stored.error());
        }
        auto candidate = validate ? validAttachmentOver(attachment, *stored)
                                  : unlessUnchanged(attachment, *stored);
        if (candidate) {
            if (auto written = writeWhole(c, *candidate); !written) {
                return std::unexpected(written.error());
            }
        }
        return candidate;
    };
    auto writing = m_db->transaction<std::optional<AttachmentData>>(std::move(body));
    auto written = co_await std::move(writing);
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    if (*written) {
        writeThroughMediaSizes({**written});
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
LocalAttachmentDataSourceV2Impl::bulkUpsert(QList<AttachmentData> attachments, bool validate)
{
    co_await afterMigration();
    if (attachments.isEmpty()) {
        co_return std::nullopt;
    }
    std::function<SqlResult<QList<AttachmentData>>(Connection&)> body =
        [attachments, validate](Connection& c) -> SqlResult<QList<AttachmentData>> {
        QList<AttachmentData> candidates;
        for (const auto& attachment : attachments) {
            auto stored = readStored(c, attachment.attachmentId);
            if (!stored) {
                return std::unexpected(stored.error());
            }
            auto candidate = validate ? validAttachmentOver(attachment, *stored)
                                      : unlessUnchanged(attachment, *stored);
            if (candidate) {
                candidates.append(std::move(*candidate));
            }
        }
        for (const auto& candidate : candidates) {
            if (auto written = writeWhole(c, candidate); !written) {
                return std::unexpected(written.error());
            }
        }
        return candidates;
    };
    auto writing = m_db->transaction<QList<AttachmentData>>(std::move(body));
    auto written = co_await std::move(writing);
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    if (!written->isEmpty()) {
        writeThroughMediaSizes(*written);
    }
    co_return std::nullopt;
}

QCoro::Task<Result<bool>>
LocalAttachmentDataSourceV2Impl::rollbackInterruptedUploadToCompressionFinished(
    QString attachmentId)
{
    return rollback(std::move(attachmentId), true);
}

QCoro::Task<Result<bool>>
LocalAttachmentDataSourceV2Impl::rollbackStalledDownloadToCreated(QString attachmentId)
{
    return rollback(std::move(attachmentId), false);
}

QCoro::Task<Result<bool>> LocalAttachmentDataSourceV2Impl::rollback(QString attachmentId,
                                                                    bool upload)
{
    co_await afterMigration();
    std::function<SqlResult<std::optional<AttachmentData>>(Connection&)> body =
        [attachmentId, upload](Connection& c) -> SqlResult<std::optional<AttachmentData>> {
        auto stored = readStored(c, attachmentId);
        if (!stored) {
            return std::unexpected(stored.error());
        }
        if (!*stored) {
            return std::optional<AttachmentData>();
        }
        AttachmentData row = **stored;
        if (upload) {
            if (row.uploadState != AttachmentUploadStateV2::uploading ||
                (row.failedInfo && row.failedInfo->uploadFailedReason)) {
                return std::optional<AttachmentData>();
            }
            AttachmentFailedInfo failed = row.failedInfo.value_or(AttachmentFailedInfo{});
            failed.retryCount += 1;
            row.uploadState = AttachmentUploadStateV2::compressionFinished;
            row.failedInfo = failed;
            row.progressInfo = AttachmentProgressInfo{};
        } else {
            if (row.downloadState != AttachmentDownloadStateV2::downloading ||
                (row.failedInfo && row.failedInfo->downloadFailedReason)) {
                return std::optional<AttachmentData>();
            }
            row.downloadState = AttachmentDownloadStateV2::created;
        }
        if (auto written = writeWhole(c, row); !written) {
            return std::unexpected(written.error());
        }
        return std::optional<AttachmentData>(row);
    };
    auto writing = m_db->transaction<std::optional<AttachmentData>>(std::move(body));
    auto written = co_await std::move(writing);
    if (!written) {
        co_return failure(ondrelErrorFromSqlite(written.error()));
    }
    if (!*written) {
        co_return false;
    }
    writeThroughMediaSizes({**written});
    co_return true;
}

QCoro::Task<VoidResult> LocalAttachmentDataSourceV2Impl::remove(QString attachmentId)
{
    co_await afterMigration();
    if (attachmentId.isEmpty()) {
        co_return std::nullopt;
    }
    std::vector<SqlValue> params{attachmentId};
    auto deleting =
        m_db->execute(QStringLiteral("DELETE FROM attachment_records WHERE id = ?"),
                      std::move(params), sqlite::writesTo(attachmentRecordsTableName()));
    auto deleted = co_await std::move(deleting);
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    for (auto it = m_mediaSizes.begin(); it != m_mediaSizes.end();) {
        it->second.removeIf([&attachmentId](const AttachmentMediaSize& size) {
            return size.attachmentId == attachmentId;
        });
        it = it->second.isEmpty() ? m_mediaSizes.erase(it) : std::next(it);
    }
    m_guard.markTouched(attachmentId);
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalAttachmentDataSourceV2Impl::clear()
{
    co_await afterMigration();
    const QString name = driftStoreName(DriftStore::attachments);
    if (!m_cleanup) {
        co_return OndrelError{.message = name + QStringLiteral(" has no clean-up to empty it")};
    }
    const auto outcome = co_await m_cleanup->clearDriftStore(m_db, name);
    if (outcome == DriftStoreClearOutcome::leftInPlace) {
        co_return OndrelError{
            .message = name + QStringLiteral(" could not be emptied; its rows were left in "
                                             "place")};
    }
    m_storeFileDropped = outcome == DriftStoreClearOutcome::fileDropped;
    m_mediaSizes.clear();
    m_guard.markCleared();
    co_await m_migration->clearLegacyStore();
    co_return std::nullopt;
}

QCoro::Task<SqlResult<QList<AttachmentRecord>>>
LocalAttachmentDataSourceV2Impl::selectOrdered(QString condition, std::vector<SqlValue> params)
{
    auto selecting = m_db->select(QStringLiteral("SELECT * FROM attachment_records WHERE ") +
                                      condition + QStringLiteral(" ORDER BY id ASC"),
                                  std::move(params));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    co_return toRecords(*rows);
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readWhere(QString condition, std::vector<SqlValue> params,
                                           bool skip)
{
    co_await afterMigration();
    if (skip) {
        co_return QList<AttachmentData>();
    }
    // The fill happens before the read leaves the guard, so a write made meanwhile blocks it.
    m_guard.beginRead();
    auto rows = co_await selectOrdered(std::move(condition), std::move(params));
    if (rows) {
        rememberRows(*rows);
    }
    m_guard.endRead();
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    auto attachments = AttachmentRecordMapper::fromRows(*rows);
    if (!attachments) {
        co_return failure(ondrelErrorFromSqlite(attachments.error()));
    }
    co_return std::move(*attachments);
}

QCoro::Task<Result<std::optional<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::read(QString attachmentId)
{
    std::vector<SqlValue> params{attachmentId};
    auto rows = co_await readWhere(QStringLiteral("id = ?"), std::move(params));
    if (!rows) {
        co_return failure(rows.error());
    }
    if (rows->isEmpty()) {
        co_return std::optional<AttachmentData>();
    }
    co_return std::optional<AttachmentData>(rows->front());
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readByIds(QStringList ids)
{
    std::vector<SqlValue> params;
    QString condition = inList(QStringLiteral("id"), ids, params);
    return readWhere(std::move(condition), std::move(params), ids.isEmpty());
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readByServerIds(QStringList serverIds)
{
    std::vector<SqlValue> params;
    QString condition = inList(QStringLiteral("server_id"), serverIds, params);
    return readWhere(std::move(condition), std::move(params), serverIds.isEmpty());
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readByIdempotencyKeys(QStringList keys)
{
    std::vector<SqlValue> params;
    QString condition = inList(QStringLiteral("idempotency_key"), keys, params);
    return readWhere(std::move(condition), std::move(params), keys.isEmpty());
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readByMessageId(QString messageId)
{
    return readWhere(QStringLiteral("message_id = ?"), {SqlValue(std::move(messageId))});
}

namespace {

QString pendingUploadCondition()
{
    return QStringLiteral("upload_state IS NOT NULL AND upload_state != 'completed' AND "
                          "upload_unsendable = 0");
}

QString pendingDownloadCondition()
{
    return QStringLiteral("download_state IS NOT NULL AND download_state NOT IN ('completed', "
                          "'dismissed')");
}

} // namespace

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readPendingFilesToUpload()
{
    return readWhere(pendingUploadCondition(), {});
}

QCoro::Task<Result<QList<AttachmentData>>>
LocalAttachmentDataSourceV2Impl::readPendingFilesToDownload()
{
    return readWhere(pendingDownloadCondition(), {});
}

std::shared_ptr<LocalAttachmentDataSourceV2Impl::RowRegistry>
LocalAttachmentDataSourceV2Impl::rowRegistry()
{
    if (m_rowRegistry) {
        return m_rowRegistry;
    }
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    std::weak_ptr<sqlite::Database> weakDb = m_db;
    RowRegistry::ReadMany readMany =
        [weakDb](QStringList ids) -> QCoro::Task<SqlResult<QHash<QString, AttachmentRecord>>> {
        auto db = weakDb.lock();
        if (!db) {
            co_return std::unexpected(sqlite::SqliteError::closed(QString()));
        }
        std::vector<SqlValue> params;
        const QString sql = QStringLiteral("SELECT * FROM attachment_records WHERE ") +
                            inList(QStringLiteral("id"), ids, params);
        auto selecting = db->select(sql, std::move(params));
        auto rows = co_await std::move(selecting);
        if (!rows) {
            co_return std::unexpected(rows.error());
        }
        auto records = toRecords(*rows);
        if (!records) {
            co_return std::unexpected(records.error());
        }
        QHash<QString, AttachmentRecord> byId;
        for (auto& record : *records) {
            byId.insert(record.id, record);
        }
        co_return byId;
    };
    RowRegistry::Options options;
    options.onAnswered = [weak](const QString&,
                                const AttachmentData& value) -> std::optional<sqlite::SqliteError> {
        if (auto self = weak.lock()) {
            if (auto size = AttachmentMediaSize::fromAttachment(value)) {
                self->fillMediaSizes({*size});
            }
        }
        return std::nullopt;
    };
    options.onPassStarted = [weak] {
        if (auto self = weak.lock()) {
            self->m_guard.beginRead();
        }
    };
    options.onPassFinished = [weak] {
        if (auto self = weak.lock()) {
            self->m_guard.endRead();
        }
    };
    m_rowRegistry = RowRegistry::create(
        m_db, [](const AttachmentRecord& row) { return AttachmentRecordMapper::fromRow(row); },
        std::move(readMany), {attachmentRecordsTableName()}, std::move(options));
    return m_rowRegistry;
}

Stream<LocalAttachmentDataSourceV2Impl::RowEvent>
LocalAttachmentDataSourceV2Impl::watch(QString attachmentId)
{
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    std::function<Stream<RowEvent>()> factory = [weak, attachmentId]() -> Stream<RowEvent> {
        auto self = weak.lock();
        if (!self) {
            return {};
        }
        return self->rowRegistry()->watch(attachmentId).map([](const RowRegistry::Event& event) {
            return event ? RowEvent(*event)
                         : RowEvent(failure(ondrelErrorFromSqlite(event.error())));
        });
    };
    return streamAfterMigration<RowEvent>(std::move(factory));
}

std::shared_ptr<LocalAttachmentDataSourceV2Impl::ListRegistry>
LocalAttachmentDataSourceV2Impl::listRegistry()
{
    if (m_listRegistry) {
        return m_listRegistry;
    }
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    ListRegistry::ReadMany readMany =
        [weak](
            QStringList keys) -> QCoro::Task<SqlResult<QHash<QString, QList<AttachmentRecord>>>> {
        auto self = weak.lock();
        if (!self) {
            co_return std::unexpected(sqlite::SqliteError::closed(QString()));
        }
        co_return co_await self->readRowsByMatch(std::move(keys));
    };
    std::shared_ptr<OndrelLogger> log = m_log;
    ListRegistry::Mapper mapper =
        [log](const QList<AttachmentRecord>& rows) -> SqlResult<QList<AttachmentData>> {
        return AttachmentRecordMapper::fromRowsSkippingBad(rows, *log);
    };
    ListRegistry::Options options;
    options.onAnswered =
        [weak](const QString&,
               const QList<AttachmentData>& value) -> std::optional<sqlite::SqliteError> {
        if (auto self = weak.lock()) {
            QList<AttachmentMediaSize> sizes;
            for (const auto& attachment : value) {
                if (auto size = AttachmentMediaSize::fromAttachment(attachment)) {
                    sizes.append(*size);
                }
            }
            self->fillMediaSizes(sizes);
        }
        return std::nullopt;
    };
    options.onPassStarted = [weak] {
        if (auto self = weak.lock()) {
            self->m_guard.beginRead();
        }
    };
    options.onPassFinished = [weak] {
        if (auto self = weak.lock()) {
            self->m_guard.endRead();
        }
    };
    m_listRegistry = ListRegistry::create(m_db, std::move(mapper), std::move(readMany),
                                          {attachmentRecordsTableName()}, std::move(options));
    return m_listRegistry;
}

QCoro::Task<SqlResult<QHash<QString, QList<AttachmentRecord>>>>
LocalAttachmentDataSourceV2Impl::readRowsByMatch(QStringList keys)
{
    std::vector<std::pair<QString, AttachmentMatch>> matches;
    QStringList ids;
    QStringList messageIds;
    QStringList serverIds;
    for (const auto& key : keys) {
        AttachmentMatch match;
        if (auto it = m_matches.find(key); it != m_matches.end()) {
            match = it->second.match;
        } else {
            auto decoded = AttachmentMatch::decode(key);
            if (!decoded) {
                co_return std::unexpected(decoded.error());
            }
            match = std::move(*decoded);
        }
        ids.append(match.ids);
        serverIds.append(match.serverIds);
        if (match.messageId) {
            messageIds.append(*match.messageId);
        }
        matches.emplace_back(key, std::move(match));
    }
    ids.removeDuplicates();
    messageIds.removeDuplicates();
    serverIds.removeDuplicates();
    auto reading = readRowsMatchingAny(std::move(ids), std::move(messageIds), std::move(serverIds));
    auto rows = co_await std::move(reading);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    QHash<QString, QList<AttachmentRecord>> answer;
    for (const auto& [key, match] : matches) {
        QList<AttachmentRecord> accepted;
        for (const auto& row : *rows) {
            if (match.matches(row)) {
                accepted.append(row);
            }
        }
        if (!accepted.isEmpty()) {
            answer.insert(key, std::move(accepted));
        }
    }
    co_return answer;
}

QCoro::Task<SqlResult<QList<AttachmentRecord>>>
LocalAttachmentDataSourceV2Impl::readRowsMatchingAny(QStringList ids, QStringList messageIds,
                                                     QStringList serverIds)
{
    const qsizetype total = ids.size() + messageIds.size() + serverIds.size();
    if (total == 0) {
        co_return QList<AttachmentRecord>();
    }
    if (total <= kMaxValuesPerStatement) {
        std::vector<SqlValue> params;
        QStringList conditions;
        if (!ids.isEmpty()) {
            conditions.append(inList(QStringLiteral("id"), ids, params));
        }
        if (!serverIds.isEmpty()) {
            conditions.append(inList(QStringLiteral("server_id"), serverIds, params));
        }
        if (!messageIds.isEmpty()) {
            conditions.append(inList(QStringLiteral("message_id"), messageIds, params));
        }
        co_return co_await selectOrdered(conditions.join(QStringLiteral(" OR ")),
                                         std::move(params));
    }
    std::map<QString, AttachmentRecord> byId;
    const std::pair<const QStringList*, QString> sets[] = {
        {&ids, QStringLiteral("id")},
        {&serverIds, QStringLiteral("server_id")},
        {&messageIds, QStringLiteral("message_id")},
    };
    for (const auto& [values, column] : sets) {
        for (qsizetype start = 0; start < values->size(); start += kMaxValuesPerStatement) {
            std::vector<SqlValue> params;
            QString condition = inList(column, values->mid(start, kMaxValuesPerStatement), params);
            auto slice = co_await selectOrdered(std::move(condition), std::move(params));
            if (!slice) {
                co_return std::unexpected(slice.error());
            }
            for (auto& row : *slice) {
                byId.insert_or_assign(row.id, std::move(row));
            }
        }
    }
    QList<AttachmentRecord> rows;
    for (auto& [id, row] : byId) {
        rows.append(std::move(row));
    }
    co_return rows;
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchMatch(AttachmentMatch match)
{
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    std::function<Stream<ListEvent>()> factory = [weak, match]() -> Stream<ListEvent> {
        return ondrel::detail::makeStream<ListEvent>(
            [weak, match](const std::shared_ptr<ondrel::detail::Sink<ListEvent>>& sink) {
                auto self = weak.lock();
                if (!self) {
                    ondrel::detail::completeLater(sink);
                    return;
                }
                const QString key = match.encode();
                auto& entry = self->m_matches[key];
                if (entry.watchers == 0) {
                    entry.match = match;
                }
                ++entry.watchers;
                sink->hold(std::shared_ptr<void>(nullptr, [weak, key](void*) {
                    if (auto owner = weak.lock()) {
                        auto it = owner->m_matches.find(key);
                        if (it != owner->m_matches.end() && --it->second.watchers <= 0) {
                            owner->m_matches.erase(it);
                        }
                    }
                }));
                ondrel::detail::pipe(
                    self->listRegistry()->watch(key), sink,
                    [](ondrel::detail::Sink<ListEvent>& down, const ListRegistry::Event& event) {
                        if (!event) {
                            down.deliver(failure(ondrelErrorFromSqlite(event.error())));
                        } else {
                            down.deliver(event->value_or(QList<AttachmentData>()));
                        }
                    });
            });
    };
    return streamAfterMigration<ListEvent>(std::move(factory));
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchByIds(QStringList ids)
{
    return watchMatch(AttachmentMatch::of(std::move(ids)));
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchForMessage(QString messageId, QStringList serverIds)
{
    return watchMatch(AttachmentMatch::of({}, std::move(serverIds), std::move(messageId)));
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchByServerIds(QStringList serverIds)
{
    return watchMatch(AttachmentMatch::of({}, std::move(serverIds)));
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchQuery(QString condition)
{
    std::weak_ptr<LocalAttachmentDataSourceV2Impl> weak = weak_from_this();
    std::shared_ptr<sqlite::Database> db = m_db;
    std::shared_ptr<OndrelLogger> log = m_log;
    std::function<Stream<ListEvent>()> factory = [db, log, condition]() -> Stream<ListEvent> {
        std::weak_ptr<sqlite::Database> weakDb = db;
        std::function<QCoro::Task<SqlResult<QList<AttachmentRecord>>>()> read =
            [weakDb, condition]() -> QCoro::Task<SqlResult<QList<AttachmentRecord>>> {
            auto database = weakDb.lock();
            if (!database) {
                co_return std::unexpected(sqlite::SqliteError::closed(QString()));
            }
            auto selecting = database->select(QStringLiteral("SELECT * FROM attachment_records "
                                                             "WHERE ") +
                                              condition + QStringLiteral(" ORDER BY id ASC"));
            auto rows = co_await std::move(selecting);
            if (!rows) {
                co_return std::unexpected(rows.error());
            }
            co_return toRecords(*rows);
        };
        return sqlite::watchDriftTables<QList<AttachmentRecord>>(db, {attachmentRecordsTableName()},
                                                                 std::move(read))
            .distinct()
            .map([log](const SqlResult<QList<AttachmentRecord>>& rows) -> ListEvent {
                if (!rows) {
                    return failure(ondrelErrorFromSqlite(rows.error()));
                }
                return AttachmentRecordMapper::fromRowsSkippingBad(*rows, *log);
            });
    };
    return streamAfterMigration<ListEvent>(std::move(factory));
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchPendingFilesToDownload()
{
    return watchQuery(pendingDownloadCondition());
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchPendingFilesToUpload()
{
    return watchQuery(pendingUploadCondition());
}

Stream<LocalAttachmentDataSourceV2Impl::ListEvent>
LocalAttachmentDataSourceV2Impl::watchPendingLinksToUpload()
{
    return watchQuery(QStringLiteral("type = 'link'"));
}

QCoro::Task<Result<qint64>> LocalAttachmentDataSourceV2Impl::getStorageSizeInBytes()
{
    co_await afterMigration();
    if (m_storeFileDropped) {
        co_return qint64(0);
    }
    auto reading = selectOrdered(QStringLiteral("1"), {});
    auto rows = co_await std::move(reading);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    auto maps = nlohmann::ordered_json::array();
    for (const auto& row : *rows) {
        if (auto map = AttachmentRecordMapper::storageMapFromRow(row)) {
            maps.push_back(std::move(*map));
        }
    }
    co_return qint64(maps.dump().size());
}

QCoro::Task<VoidResult>
LocalAttachmentDataSourceV2Impl::primeMediaSizesByConversationId(QString conversationId)
{
    co_await afterMigration();
    m_guard.beginRead();
    std::vector<SqlValue> params{conversationId};
    auto selecting = m_db->select(
        QStringLiteral("SELECT id, server_id, message_id, media_width, media_height, created_at, "
                       "upload_state FROM attachment_records WHERE conversation_id = ? AND "
                       "media_width IS NOT NULL AND media_height IS NOT NULL"),
        std::move(params));
    auto rows = co_await std::move(selecting);
    if (rows) {
        QList<AttachmentMediaSize> sizes;
        for (const auto& row : *rows) {
            const auto messageId = row.text(u"message_id");
            const auto width = row.real(u"media_width");
            const auto height = row.real(u"media_height");
            if (!messageId || !width || !height || *width <= 0 || *height <= 0) {
                continue;
            }
            sizes.append(AttachmentMediaSize{.attachmentId = row.text(u"id").value_or(QString()),
                                             .serverId = row.text(u"server_id"),
                                             .messageId = messageId,
                                             .width = *width,
                                             .height = *height,
                                             .createdAt = row.integer(u"created_at").value_or(0),
                                             .isLocalUpload = !row.isNull(u"upload_state")});
        }
        fillMediaSizes(sizes);
    }
    m_guard.endRead();
    if (!rows) {
        co_return ondrelErrorFromSqlite(rows.error());
    }
    co_return std::nullopt;
}

QList<AttachmentMediaSize>
LocalAttachmentDataSourceV2Impl::peekMediaSizes(const QString& messageId) const
{
    auto it = m_mediaSizes.find(messageId);
    return it == m_mediaSizes.end() ? QList<AttachmentMediaSize>() : it->second;
}

int LocalAttachmentDataSourceV2Impl::getPeekCacheSize() const
{
    int count = 0;
    for (const auto& [message, sizes] : m_mediaSizes) {
        count += int(sizes.size());
    }
    return count;
}

int LocalAttachmentDataSourceV2Impl::matchWatchers(const AttachmentMatch& match) const
{
    auto it = m_matches.find(match.encode());
    return it == m_matches.end() ? 0 : it->second.watchers;
}

std::optional<AttachmentMediaSize>
LocalAttachmentDataSourceV2Impl::mediaSizeFromRow(const AttachmentRecord& row)
{
    if (!row.messageId || !row.mediaWidth || !row.mediaHeight || *row.mediaWidth <= 0 ||
        *row.mediaHeight <= 0) {
        return std::nullopt;
    }
    return AttachmentMediaSize{.attachmentId = row.id,
                               .serverId = row.serverId,
                               .messageId = row.messageId,
                               .width = *row.mediaWidth,
                               .height = *row.mediaHeight,
                               .createdAt = row.createdAt,
                               .isLocalUpload = row.uploadState.has_value()};
}

void LocalAttachmentDataSourceV2Impl::indexMediaSizes(const QList<AttachmentMediaSize>& sizes)
{
    std::vector<std::pair<QString, QList<AttachmentMediaSize>>> groups;
    for (const auto& size : sizes) {
        const QString messageId = size.messageId.value_or(QString());
        auto it = std::find_if(groups.begin(), groups.end(), [&messageId](const auto& group) {
            return group.first == messageId;
        });
        if (it == groups.end()) {
            groups.emplace_back(messageId, QList<AttachmentMediaSize>{size});
        } else {
            it->second.append(size);
        }
    }
    for (auto& [messageId, group] : groups) {
        QList<AttachmentMediaSize> list = m_mediaSizes[messageId];
        list.removeIf([&group](const AttachmentMediaSize& cached) {
            return std::any_of(group.begin(), group.end(), [&cached](const AttachmentMediaSize& s) {
                return s.attachmentId == cached.attachmentId;
            });
        });
        list.append(group);
        m_mediaSizes[messageId] = std::move(list);
    }
}

void LocalAttachmentDataSourceV2Impl::writeThroughMediaSizes(
    const QList<AttachmentData>& attachments)
{
    QList<AttachmentMediaSize> sizes;
    for (const auto& attachment : attachments) {
        m_guard.markTouched(attachment.attachmentId);
        if (auto size = AttachmentMediaSize::fromAttachment(attachment)) {
            sizes.append(*size);
        }
    }
    indexMediaSizes(sizes);
}

void LocalAttachmentDataSourceV2Impl::fillMediaSizes(const QList<AttachmentMediaSize>& sizes)
{
    QList<AttachmentMediaSize> fresh;
    for (const auto& size : sizes) {
        if (m_guard.blocks(size.attachmentId)) {
            continue;
        }
        auto it = m_mediaSizes.find(size.messageId.value_or(QString()));
        const bool cached =
            it != m_mediaSizes.end() && std::any_of(it->second.begin(), it->second.end(),
                                                    [&size](const AttachmentMediaSize& c) {
                                                        return c.attachmentId == size.attachmentId;
                                                    });
        if (!cached) {
            fresh.append(size);
        }
    }
    indexMediaSizes(fresh);
}

void LocalAttachmentDataSourceV2Impl::rememberRows(const QList<AttachmentRecord>& rows)
{
    QList<AttachmentMediaSize> sizes;
    for (const auto& row : rows) {
        if (auto size = mediaSizeFromRow(row)) {
            sizes.append(*size);
        }
    }
    fillMediaSizes(sizes);
}

} // namespace ondrel

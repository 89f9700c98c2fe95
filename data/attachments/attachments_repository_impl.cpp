#include "data/attachments/attachments_repository_impl.h"

#include "api/http/http_failure.h"
#include "api/resilience/network_failure_mapping.h"
#include "data/attachments/attachment_record_mapper.h"
#include "domain/attachments/safe_file_name.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QUuid>

namespace ondrel {

namespace {

// Which of two rows of one key stays: an upload state, then a local path, then the later
// creation; a tie keeps the earlier winner.
bool beats(const AttachmentData& challenger, const AttachmentData& winner)
{
    const bool challengerUploads = challenger.uploadState.has_value();
    if (challengerUploads != winner.uploadState.has_value()) {
        return challengerUploads;
    }
    const bool challengerHasPath = challenger.hasValidPath();
    if (challengerHasPath != winner.hasValidPath()) {
        return challengerHasPath;
    }
    return challenger.createdAt > winner.createdAt;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

QString hostOf(const QString& link)
{
    return QUrl(link.trimmed()).host();
}

// The name of the failure kind when the cause is the HTTP client's failure, else the cause's type.
std::optional<QString> errorTypeOf(const CausePtr& cause)
{
    if (!cause) {
        return std::nullopt;
    }
    if (const auto* http = dynamic_cast<const HttpFailureCause*>(cause.get())) {
        return toString(http->failure().kind);
    }
    return cause->typeName();
}

// A service attachment may take over a local row that no other service attachment took.
bool isClaimableBy(const AttachmentData& row, const Attachment& attachment)
{
    return !nonEmpty(row.serverId) || row.serverId == attachment.guid;
}

// One file name directly inside `folder`, or none when the name would lead elsewhere.
std::optional<QString> pathInFolder(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    return isInsideFolder(folder, path) ? std::optional(path) : std::nullopt;
}

} // namespace

std::shared_ptr<AttachmentsRepositoryImpl> AttachmentsRepositoryImpl::create(Deps deps,
                                                                             const Clock& clock)
{
    const QString supportFolder = deps.applicationSupportFolder;
    std::shared_ptr<AttachmentsRepositoryImpl> repository(
        new AttachmentsRepositoryImpl(std::move(deps), clock));
    runDetached(init(repository, supportFolder, repository->m_ready),
                QStringLiteral("AttachmentsRepositoryImpl start-up"));
    return repository;
}

AttachmentsRepositoryImpl::AttachmentsRepositoryImpl(Deps deps, const Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(LoggerFactory::getLogger(QStringLiteral("AttachmentsRepositoryImpl")))
{}

QCoro::Task<void> AttachmentsRepositoryImpl::ready()
{
    co_await m_ready.future();
}

QCoro::Task<void> AttachmentsRepositoryImpl::init(std::weak_ptr<AttachmentsRepositoryImpl> self,
                                                  QString supportFolder, Completer<void> done)
{
    std::optional<QString> folder;
    if (!supportFolder.isEmpty()) {
        auto making = runBlocking([supportFolder] {
            const QString path =
                QDir(supportFolder).filePath(LocalAttachmentsMapper::internalFolderName());
            return QDir().mkpath(path) ? std::optional(QDir::cleanPath(path)) : std::nullopt;
        });
        folder = co_await making;
    }
    auto repository = self.lock();
    if (!repository) {
        done.complete();
        co_return;
    }
    if (folder) {
        repository->m_folder = folder;
        LocalAttachmentsMapper::setInternalFolderPath(folder);
        co_await repository->repairExtensionlessLocalFiles(*folder);
    } else if (!supportFolder.isEmpty()) {
        repository->m_log->w(QStringLiteral("The attachments folder could not be made"));
    }
    done.complete();
}

QCoro::Task<void> AttachmentsRepositoryImpl::repairExtensionlessLocalFiles(QString folder)
{
    auto listing = runBlocking([folder] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    });
    const QStringList names = co_await listing;
    for (const QString& name : names) {
        if (name.contains(QLatin1Char('.'))) {
            continue;
        }
        const Result<std::optional<AttachmentData>> stored = co_await m_deps.local->read(name);
        if (!stored) {
            co_return;
        }
        if (!*stored) {
            continue;
        }
        const AttachmentData& row = **stored;
        if (row.type != AttachmentType::file || row.uploadState ||
            row.downloadState != AttachmentDownloadStateV2::completed) {
            continue;
        }
        const QString expected = row.cacheFileName();
        if (expected == name) {
            continue;
        }
        const std::optional<QString> from = pathInFolder(folder, name);
        const std::optional<QString> to = pathInFolder(folder, expected);
        if (!from || !to) {
            continue;
        }
        auto renaming = runBlocking(
            [from = *from, to = *to] { return !QFileInfo::exists(to) && QFile::rename(from, to); });
        if (!co_await renaming) {
            continue;
        }
        if (row.fileInfo) {
            AttachmentFileInfo file = *row.fileInfo;
            file.filePath = *to;
            AttachmentData moved = row.copyWith({.fileInfo = file});
            if (co_await m_deps.local->upsert(std::move(moved), false)) {
                co_return;
            }
        }
    }
}

// ---- passed on to the local store

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::upsert(AttachmentData attachment, bool validate)
{
    return m_deps.local->upsert(std::move(attachment), validate);
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::bulkUpsert(QList<AttachmentData> attachments,
                                                              bool validate)
{
    return m_deps.local->bulkUpsert(std::move(attachments), validate);
}

QCoro::Task<Result<std::optional<AttachmentData>>>
AttachmentsRepositoryImpl::read(QString attachmentId)
{
    return m_deps.local->read(std::move(attachmentId));
}

QCoro::Task<Result<QList<AttachmentData>>> AttachmentsRepositoryImpl::readByIds(QStringList ids)
{
    return m_deps.local->readByIds(std::move(ids));
}

QCoro::Task<Result<QList<AttachmentData>>>
AttachmentsRepositoryImpl::readByMessageId(QString messageId)
{
    return m_deps.local->readByMessageId(std::move(messageId));
}

QCoro::Task<Result<QList<AttachmentData>>> AttachmentsRepositoryImpl::getPendingFilesToUpload()
{
    return m_deps.local->readPendingFilesToUpload();
}

QCoro::Task<Result<QList<AttachmentData>>> AttachmentsRepositoryImpl::getPendingFilesToDownload()
{
    return m_deps.local->readPendingFilesToDownload();
}

Stream<AttachmentRepository::RowEvent> AttachmentsRepositoryImpl::watch(QString attachmentId)
{
    return m_deps.local->watch(std::move(attachmentId));
}

Stream<AttachmentRepository::ListEvent> AttachmentsRepositoryImpl::watchByIds(QStringList ids)
{
    return m_deps.local->watchByIds(std::move(ids));
}

Stream<AttachmentRepository::ListEvent> AttachmentsRepositoryImpl::watchPendingFilesToDownload()
{
    return m_deps.local->watchPendingFilesToDownload();
}

Stream<AttachmentRepository::ListEvent> AttachmentsRepositoryImpl::watchPendingFilesToUpload()
{
    return m_deps.local->watchPendingFilesToUpload();
}

Stream<AttachmentRepository::ListEvent> AttachmentsRepositoryImpl::watchPendingLinksToUpload()
{
    return m_deps.local->watchPendingLinksToUpload();
}

QCoro::Task<Result<bool>>
AttachmentsRepositoryImpl::rollbackStalledDownloadToCreated(QString attachmentId)
{
    return m_deps.local->rollbackStalledDownloadToCreated(std::move(attachmentId));
}

QCoro::Task<VoidResult>
AttachmentsRepositoryImpl::primeMediaSizesByConversationId(QString conversationId)
{
    return m_deps.local->primeMediaSizesByConversationId(std::move(conversationId));
}

QList<AttachmentMediaSize> AttachmentsRepositoryImpl::peekMediaSizes(const QString& messageId) const
{
    return m_deps.local->peekMediaSizes(messageId);
}

int AttachmentsRepositoryImpl::getPeekCacheSize() const
{
    return m_deps.local->getPeekCacheSize();
}

void AttachmentsRepositoryImpl::clearPeekCache()
{
    m_deps.local->clearPeekCache();
}

QCoro::Task<Result<qint64>> AttachmentsRepositoryImpl::getLocalAttachmentsSize()
{
    return m_deps.local->getStorageSizeInBytes();
}

// ---- merged reads and watches

QList<AttachmentData> AttachmentsRepositoryImpl::coalesceBy(
    const QList<AttachmentData>& rows,
    const std::function<std::optional<QString>(const AttachmentData&)>& key)
{
    // The index of each key's winner in `rows`.
    QHash<QString, qsizetype> winners;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<QString> k = nonEmpty(key(rows[i]));
        if (!k) {
            continue;
        }
        const auto it = winners.find(*k);
        if (it == winners.end()) {
            winners.insert(*k, i);
        } else if (beats(rows[i], rows[*it])) {
            *it = i;
        }
    }
    QList<AttachmentData> kept;
    kept.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<QString> k = nonEmpty(key(rows[i]));
        if (!k || winners.value(*k) == i) {
            kept.append(rows[i]);
        }
    }
    return kept;
}

QList<AttachmentData>
AttachmentsRepositoryImpl::coalesceByServerId(const QList<AttachmentData>& rows)
{
    return coalesceBy(rows, [](const AttachmentData& row) { return row.serverId; });
}

QList<AttachmentData>
AttachmentsRepositoryImpl::coalesceByIdempotencyKey(const QList<AttachmentData>& rows)
{
    return coalesceBy(rows, [](const AttachmentData& row) { return row.idempotencyKey; });
}

QCoro::Task<Result<QList<AttachmentData>>>
AttachmentsRepositoryImpl::readByServerIds(QStringList serverIds)
{
    Result<QList<AttachmentData>> rows = co_await m_deps.local->readByServerIds(serverIds);
    if (!rows) {
        co_return rows;
    }
    co_return coalesceByServerId(*rows);
}

QCoro::Task<Result<QList<AttachmentData>>>
AttachmentsRepositoryImpl::readByIdempotencyKeys(QStringList keys)
{
    Result<QList<AttachmentData>> rows = co_await m_deps.local->readByIdempotencyKeys(keys);
    if (!rows) {
        co_return rows;
    }
    co_return coalesceByIdempotencyKey(*rows);
}

Stream<AttachmentRepository::ListEvent>
AttachmentsRepositoryImpl::watchByServerIds(QStringList serverIds)
{
    return m_deps.local->watchByServerIds(std::move(serverIds))
        .map([](const ListEvent& rows) -> ListEvent {
            if (!rows) {
                return rows;
            }
            return coalesceByServerId(*rows);
        });
}

Stream<AttachmentRepository::MessageRowsEvent>
AttachmentsRepositoryImpl::watchMessageAttachmentRows(QString messageId, QStringList serverIds)
{
    const QSet<QString> wanted(serverIds.begin(), serverIds.end());
    return m_deps.local->watchForMessage(messageId, serverIds)
        .map([messageId, wanted](const ListEvent& rows) -> MessageRowsEvent {
            if (!rows) {
                return std::unexpected(rows.error());
            }
            MessageAttachmentRows split;
            for (const AttachmentData& row : coalesceByServerId(*rows)) {
                if (row.messageId == messageId) {
                    split.messageRows.append(row);
                }
                if (row.serverId && wanted.contains(*row.serverId)) {
                    split.serverIdRows.append(row);
                }
            }
            return split;
        });
}

// ---- the attachments folder

QCoro::Task<std::optional<QString>> AttachmentsRepositoryImpl::readPathFromDevice(QString fileName)
{
    if (fileName.isEmpty() || !m_folder) {
        co_return std::nullopt;
    }
    const std::optional<QString> path = pathInFolder(*m_folder, fileName);
    if (!path) {
        m_log->w(
            QStringLiteral("A file name that leads out of the attachments folder was refused"));
        co_return std::nullopt;
    }
    auto looking = runBlocking([path = *path] { return QFileInfo(path).isFile(); });
    if (!co_await looking) {
        co_return std::nullopt;
    }
    co_return path;
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::remove(QString attachmentId)
{
    if (m_deps.deletePreviews) {
        co_await m_deps.deletePreviews(attachmentId);
    }
    co_return co_await m_deps.local->remove(attachmentId);
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::clearAttachments()
{
    ++m_generation;
    m_previews.clear();
    if (VoidResult failed = co_await m_deps.local->clear()) {
        co_return failed;
    }
    if (m_deps.clearPreviews) {
        co_await m_deps.clearPreviews();
    }
    co_return std::nullopt;
}

QCoro::Task<void> AttachmentsRepositoryImpl::clear()
{
    if (VoidResult failed = co_await clearAttachments()) {
        m_log->e(QStringLiteral("Clearing the attachments failed"), {.ex = LoggedError(*failed)});
    }
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::clearAttachmentsCache()
{
    if (!m_folder || m_folder->isEmpty()) {
        co_return OndrelError{.message = QStringLiteral("The attachments folder is not set yet"),
                              .type = OndrelErrorType::custom};
    }
    auto emptying = runBlocking([folder = *m_folder] {
        QDir dir(folder);
        if (dir.exists()) {
            dir.removeRecursively();
            QDir().mkpath(folder);
        }
    });
    co_await emptying;
    co_return std::nullopt;
}

QCoro::Task<qint64> AttachmentsRepositoryImpl::getAttachmentsCacheSize()
{
    if (!m_folder || m_folder->isEmpty()) {
        co_return 0;
    }
    auto measuring = runBlocking([folder = *m_folder] {
        qint64 total = 0;
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo& file : files) {
            total += file.size();
        }
        return total;
    });
    co_return co_await measuring;
}

// ---- signed addresses

QCoro::Task<std::optional<QString>>
AttachmentsRepositoryImpl::fetchAndGetPreSignedUrl(AttachmentData row)
{
    const std::optional<QString> serverId = nonEmpty(row.serverId);
    if (!serverId) {
        co_return std::nullopt;
    }
    Result<QString> url = co_await m_deps.remote->fetchPreSignedUrlToDownload(*serverId);
    if (!url) {
        co_return std::nullopt;
    }
    co_return *url;
}

AttachmentFailedInfo AttachmentsRepositoryImpl::signedUrlFailure(const AttachmentData& row,
                                                                 const OndrelError& error)
{
    const bool connectivity =
        error.type == OndrelErrorType::noInternet || isConnectivityFailure(error.cause.get());
    QStringList parts;
    if (error.code >= 1) {
        parts.append(QStringLiteral("HTTP ") + QString::number(error.code));
    }
    const std::optional<QString> errorType = errorTypeOf(error.cause);
    if (errorType) {
        parts.append(*errorType);
    }
    const int stored = row.failedInfo ? row.failedInfo->retryCount : 0;
    return AttachmentFailedInfo{
        .downloadFailedReason = AttachmentDownloadFailedReason::failedOnFetchPreSignedUrl,
        .retryCount = stored + (connectivity ? 0 : 1),
        .trackAnalytics = true,
        .failureDescription = parts.isEmpty()
                                  ? std::nullopt
                                  : std::optional(QStringLiteral("Signed URL request failed: ") +
                                                  parts.join(QStringLiteral(", "))),
        .errorType = errorType,
    };
}

QCoro::Task<bool> AttachmentsRepositoryImpl::fetchPreSignedUrlToDownload(AttachmentData row)
{
    const quint64 generation = m_generation;
    const std::optional<QString> serverId = nonEmpty(row.serverId);
    if (!serverId) {
        const AttachmentFailedInfo skipped{
            .downloadFailedReason = AttachmentDownloadFailedReason::failedOnFetchPreSignedUrl,
            .retryCount = (row.failedInfo ? row.failedInfo->retryCount : 0) + 1,
            .trackAnalytics = true,
            .failureDescription =
                QStringLiteral("Signed URL request skipped: the attachment has no server id yet")};
        AttachmentData failed = row.copyWith({.failedInfo = skipped});
        co_await upsertFor(generation, std::move(failed));
        co_return false;
    }
    Result<QString> url = co_await m_deps.remote->fetchPreSignedUrlToDownload(*serverId);
    if (!url) {
        AttachmentData failed = row.copyWith({.failedInfo = signedUrlFailure(row, url.error())});
        co_await upsertFor(generation, std::move(failed));
        co_return false;
    }
    const AttachmentSignedUrlInfo signedInfo = AttachmentSignedUrlInfo::now(*url, m_clock);
    AttachmentData withUrl = row.copyWith({.signedInfo = signedInfo});
    co_return !(co_await upsertFor(generation, std::move(withUrl)));
}

QCoro::Task<std::optional<AttachmentSignedUrlInfo>>
AttachmentsRepositoryImpl::fetchPreSignedUrlToUpload(AttachmentData row)
{
    const quint64 generation = m_generation;
    const std::optional<QString> mimeType = row.fileInfo ? row.fileInfo->mimeType : std::nullopt;
    if (!mimeType) {
        co_return std::nullopt;
    }
    QString key = row.idempotencyKey.value_or(QString());
    if (key.isEmpty()) {
        key = m_deps.newKey ? m_deps.newKey() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    Result<QString> url =
        co_await m_deps.remote->fetchPreSignedUrlToUpload(row.attachmentId, *mimeType, key);
    if (!url) {
        co_return std::nullopt;
    }
    const AttachmentSignedUrlInfo signedInfo = AttachmentSignedUrlInfo::now(*url, m_clock);
    AttachmentData withUrl = row.copyWith({.idempotencyKey = key, .signedInfo = signedInfo});
    if (VoidResult failed = co_await upsertFor(generation, std::move(withUrl))) {
        m_log->w(QStringLiteral("The upload address of ") + row.attachmentId +
                 QStringLiteral(" was not stored: ") + failed->message);
    }
    co_return signedInfo;
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::upsertFor(quint64 generation, AttachmentData row)
{
    if (generation != m_generation) {
        m_log->i(QStringLiteral("Dropped a write begun before sign-out: ") + row.toString());
        co_return std::nullopt;
    }
    co_return co_await m_deps.local->upsert(std::move(row), true);
}

// ---- link previews

QCoro::Task<Result<AttachmentLinkInfo>>
AttachmentsRepositoryImpl::getOpenGraphData(QString link, std::optional<QString> attachmentId)
{
    const quint64 generation = m_generation;
    if (attachmentId) {
        const Result<std::optional<AttachmentData>> stored =
            co_await m_deps.local->read(*attachmentId);
        if (stored && *stored && (*stored)->linkInfo && (*stored)->linkInfo->hasData()) {
            const AttachmentLinkInfo info = *(*stored)->linkInfo;
            m_previews.insert(link, info);
            co_return info;
        }
    }
    if (const auto cached = m_previews.constFind(link); cached != m_previews.constEnd()) {
        const AttachmentLinkInfo info = *cached;
        co_await persistOpenGraph(generation, info, attachmentId);
        co_return info;
    }
    Result<AttachmentLinkInfo> resolved = co_await resolveOpenGraph(link);
    if (resolved) {
        co_await persistOpenGraph(generation, *resolved, attachmentId);
    }
    co_return resolved;
}

QCoro::Task<Result<AttachmentLinkInfo>> AttachmentsRepositoryImpl::resolveOpenGraph(QString link)
{
    if (const auto running = m_previewsInFlight.constFind(link);
        running != m_previewsInFlight.constEnd()) {
        Completer<Result<AttachmentLinkInfo>> shared = *running;
        co_return co_await shared.future();
    }
    Completer<Result<AttachmentLinkInfo>> done;
    m_previewsInFlight.insert(link, done);
    const quint64 generation = m_generation;
    Result<AttachmentLinkInfo> fetched = co_await m_deps.remote->fetchOpenGraphInfo(link);
    // Failures are not kept: the next call asks again.
    if (fetched && generation == m_generation) {
        m_previews.insert(link, *fetched);
    }
    m_previewsInFlight.remove(link);
    done.complete(fetched);
    co_return fetched;
}

QCoro::Task<void> AttachmentsRepositoryImpl::persistOpenGraph(quint64 generation,
                                                              AttachmentLinkInfo info,
                                                              std::optional<QString> attachmentId)
{
    if (!attachmentId) {
        co_return;
    }
    const Result<std::optional<AttachmentData>> stored = co_await m_deps.local->read(*attachmentId);
    if (!stored || !*stored) {
        co_return;
    }
    AttachmentData withPreview = (*stored)->copyWith({.linkInfo = std::move(info)});
    if (VoidResult failed = co_await upsertFor(generation, std::move(withPreview))) {
        m_log->w(QStringLiteral("The link preview of ") + *attachmentId +
                 QStringLiteral(" was not stored: ") + failed->message);
    }
}

QCoro::Task<std::optional<AttachmentData>>
AttachmentsRepositoryImpl::resolveLocalLinkRow(Attachment attachment)
{
    if (!attachment.guid.isEmpty()) {
        const QStringList serverIds{attachment.guid};
        Result<QList<AttachmentData>> rows = co_await m_deps.local->readByServerIds(serverIds);
        if (rows && !rows->isEmpty()) {
            co_return rows->first();
        }
    }
    const std::optional<QString> clientId = nonEmpty(attachment.clientId);
    if (!clientId) {
        co_return std::nullopt;
    }
    const QStringList keys{*clientId};
    Result<QList<AttachmentData>> keyed = co_await m_deps.local->readByIdempotencyKeys(keys);
    if (keyed) {
        for (const AttachmentData& row : *keyed) {
            if (isClaimableBy(row, attachment)) {
                co_return row;
            }
        }
    }
    Result<std::optional<AttachmentData>> byId = co_await m_deps.local->read(*clientId);
    if (byId && *byId && isClaimableBy(**byId, attachment)) {
        co_return **byId;
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
AttachmentsRepositoryImpl::fetchAndSaveLinksData(QList<Attachment> attachments,
                                                 AttachmentBelongs belongs)
{
    const quint64 generation = m_generation;
    QList<AttachmentData> rows;
    for (const Attachment& attachment : attachments) {
        if (attachment.type != AttachmentType::link || !nonEmpty(attachment.link)) {
            continue;
        }
        const QString link = *attachment.link;
        Result<AttachmentLinkInfo> preview = co_await getOpenGraphData(link);
        AttachmentLinkInfo info;
        if (preview) {
            info = *preview;
        } else {
            const QString host = hostOf(link);
            info = AttachmentLinkInfo{.description = host, .siteName = host, .link = link};
        }
        const std::optional<AttachmentData> local = co_await resolveLocalLinkRow(attachment);
        const QString id = local ? local->attachmentId : attachment.guid;
        if (id.isEmpty()) {
            m_log->w(QStringLiteral("A link attachment without an id was skipped"));
            continue;
        }
        rows.append(AttachmentData{
            .attachmentId = id,
            .serverId = attachment.guid,
            .belongs = belongs,
            .messageId = attachment.messageGuid ? attachment.messageGuid
                                                : (local ? local->messageId : std::nullopt),
            .conversationId = local ? local->conversationId : std::nullopt,
            .type = AttachmentType::link,
            .link = link,
            .creatorId = attachment.creatorId ? attachment.creatorId
                                              : (local ? local->creatorId : std::nullopt),
            .createdAt = attachment.createdAt ? attachment.createdAt->millisecondsSinceEpoch()
                                              : m_clock.epochMilliseconds(),
            .linkInfo = info,
            .uploadState = local ? local->uploadState : std::nullopt,
            .idempotencyKey = attachment.clientId ? attachment.clientId
                                                  : (local ? local->idempotencyKey : std::nullopt),
        });
    }
    if (rows.isEmpty() || generation != m_generation) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.local->bulkUpsert(std::move(rows), true);
}

QCoro::Task<VoidResult> AttachmentsRepositoryImpl::fetchAndSaveLinkAttachment(AttachmentData row)
{
    const quint64 generation = m_generation;
    const QString link = row.link.value_or(QString());
    Result<AttachmentLinkInfo> preview = co_await getOpenGraphData(link);
    const AttachmentLinkInfo info = preview ? *preview
                                            : AttachmentLinkInfo{.title = QString(),
                                                                 .description = QString(),
                                                                 .siteName = QString(),
                                                                 .image = QString(),
                                                                 .shortcutIcon = QString(),
                                                                 .favIcon = QString(),
                                                                 .link = link};
    if (generation != m_generation) {
        co_return std::nullopt;
    }
    QList<AttachmentData> rows{row.copyWith({.downloadState = AttachmentDownloadStateV2::completed,
                                             .linkInfo = info,
                                             .type = AttachmentType::link})};
    co_return co_await m_deps.local->bulkUpsert(std::move(rows), true);
}

} // namespace ondrel

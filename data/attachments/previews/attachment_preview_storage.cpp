#include "data/attachments/previews/attachment_preview_storage.h"

#include "data/attachments/attachment_record_mapper.h"
#include "domain/attachments/safe_file_name.h"
#include "platform/async/run_blocking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ondrel {

namespace {

const QString kIndexedDbPreviewPrefix = QStringLiteral("idb://preview:");

// The path of a current-version preview the info names, if it names one.
std::optional<QString> storedPreviewPath(const AttachmentData& attachment)
{
    const auto& info = attachment.previewInfo;
    if (!info || !info->previewPath || info->previewPath->isEmpty() ||
        info->previewPath->startsWith(kIndexedDbPreviewPrefix) ||
        info->version != AttachmentPreviewInfo::kCurrentVersion) {
        return std::nullopt;
    }
    return *info->previewPath;
}

OndrelError saveError(const QString& text)
{
    return OndrelError{
        .message = text, .type = OndrelErrorType::unknown, .code = -1, .cause = textCause(text)};
}

} // namespace

AttachmentPreviewStorage::AttachmentPreviewStorage(FolderPath folderPath)
    : m_folderPath(folderPath ? std::move(folderPath) : &LocalAttachmentsMapper::previewFolderPath)
{}

std::optional<QString> AttachmentPreviewStorage::folder() const
{
    std::optional<QString> path = m_folderPath();
    if (!path || path->isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QByteArray> AttachmentPreviewStorage::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

QString AttachmentPreviewStorage::safeId(const QString& attachmentId)
{
    return safeFileName(attachmentId);
}

QString AttachmentPreviewStorage::fileName(const QString& attachmentId, const QString& extension)
{
    return QStringLiteral("%1_feed_v%2.%3")
        .arg(safeId(attachmentId))
        .arg(AttachmentPreviewInfo::kCurrentVersion)
        .arg(extension);
}

void AttachmentPreviewStorage::deletePreviewFilesForIds(const QString& folder,
                                                        const QStringList& attachmentIds,
                                                        const std::optional<QString>& keep)
{
    QList<QRegularExpression> patterns;
    for (const QString& id : attachmentIds) {
        patterns.append(QRegularExpression(
            QStringLiteral("^%1_feed_v\\d+\\.[^.]*$").arg(QRegularExpression::escape(safeId(id)))));
    }
    if (patterns.isEmpty()) {
        return;
    }
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || (keep && entry.fileName() == *keep)) {
            continue;
        }
        const bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const auto& p) {
            return p.match(entry.fileName()).hasMatch();
        });
        if (matches && isInsideFolder(folder, entry.filePath())) {
            QFile::remove(entry.filePath());
        }
    }
}

QCoro::Task<Result<AttachmentPreviewInfo>>
AttachmentPreviewStorage::save(AttachmentData attachment, AttachmentPreviewResult result)
{
    const std::optional<QString> folderPath = folder();
    if (!folderPath) {
        co_return std::unexpected(saveError(
            QStringLiteral("Cannot save preview: app internal folder is not initialized")));
    }
    const QString name = fileName(attachment.attachmentId, result.extension);
    auto job = runBlocking([folder = *folderPath, name, attachmentId = attachment.attachmentId,
                            bytes = result.bytes]() -> std::optional<QString> {
        if (!QDir().mkpath(folder)) {
            return QStringLiteral("Cannot create the preview folder");
        }
        const QString target = QDir(folder).filePath(name);
        if (!isInsideFolder(folder, target)) {
            return QStringLiteral("Preview file name leaves the preview folder");
        }
        deletePreviewFilesForIds(folder, {attachmentId}, name);
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            return QStringLiteral("Cannot write the preview: %1").arg(file.errorString());
        }
        return std::nullopt;
    });
    if (std::optional<QString> failure = co_await job) {
        co_return std::unexpected(saveError(*failure));
    }
    co_return AttachmentPreviewInfo{.previewPath = QDir(*folderPath).filePath(name),
                                    .mimeType = result.mimeType,
                                    .byteSize = qint64(result.bytes.size()),
                                    .width = result.width,
                                    .height = result.height,
                                    .status = AttachmentPreviewStatus::ready,
                                    .version = AttachmentPreviewInfo::kCurrentVersion,
                                    .source = result.source,
                                    .sourceSignature = result.sourceSignature};
}

QCoro::Task<bool> AttachmentPreviewStorage::exists(AttachmentData attachment)
{
    const std::optional<QString> path = storedPreviewPath(attachment);
    if (!path) {
        co_return false;
    }
    auto job = runBlocking([path = *path] { return QFileInfo(path).isFile(); });
    co_return co_await job;
}

QCoro::Task<void> AttachmentPreviewStorage::delete_(QString attachmentId)
{
    const std::optional<QString> folderPath = folder();
    if (!folderPath) {
        co_return;
    }
    auto job = runBlocking([folder = *folderPath, attachmentId] {
        if (QFileInfo(folder).isDir()) {
            deletePreviewFilesForIds(folder, {attachmentId});
        }
    });
    co_await job;
}

QCoro::Task<void> AttachmentPreviewStorage::clear()
{
    const std::optional<QString> folderPath = folder();
    if (!folderPath) {
        co_return;
    }
    auto job = runBlocking([folder = *folderPath] {
        QDir dir(folder);
        if (dir.exists()) {
            dir.removeRecursively();
        }
    });
    co_await job;
}

QCoro::Task<std::optional<QByteArray>> AttachmentPreviewStorage::read(AttachmentData attachment)
{
    const std::optional<QString> path = storedPreviewPath(attachment);
    if (!path) {
        co_return std::nullopt;
    }
    auto job = runBlocking([path = *path] { return readFile(path); });
    co_return co_await job;
}

QCoro::Task<qint64> AttachmentPreviewStorage::totalSize()
{
    const std::optional<QString> folderPath = folder();
    if (!folderPath) {
        co_return 0;
    }
    auto job = runBlocking([folder = *folderPath] {
        qint64 total = 0;
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden |
                                                                 QDir::System | QDir::NoSymLinks);
        for (const QFileInfo& entry : entries) {
            total += entry.size();
        }
        return total;
    });
    co_return co_await job;
}

} // namespace ondrel

#include "domain/attachments/attachment_data.h"

#include "domain/attachments/gifs_providers.h"
#include "domain/attachments/safe_file_name.h"
#include "platform/async/clock.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace ondrel {

namespace {

bool isSafeExtension(const QString& extension)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[a-z0-9]{1,5}\\z"));
    return pattern.match(extension).hasMatch();
}

// The text after the last ".", lower-cased, when the name has one that is not its first or last
// character and the result is a safe extension.
std::optional<QString> extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1) {
        return std::nullopt;
    }
    const QString extension = name.mid(dot + 1).toLower();
    if (!isSafeExtension(extension)) {
        return std::nullopt;
    }
    return extension;
}

std::optional<QString> extensionOfLink(const std::optional<QString>& link)
{
    if (!link) {
        return std::nullopt;
    }
    const QUrl url(*link);
    const QString path = url.path();
    if (!url.isValid() || path.isEmpty() || path == QLatin1String("/")) {
        return std::nullopt;
    }
    return extensionOf(path.section(QLatin1Char('/'), -1));
}

std::optional<QString> extensionOfMimeType(const std::optional<QString>& mimeType)
{
    if (!mimeType || mimeType->isEmpty()) {
        return std::nullopt;
    }
    const QString type = mimeType->section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const std::pair<const char*, const char*> table[] = {
        {"video/mp4", "mp4"},  {"video/quicktime", "mov"}, {"video/x-matroska", "mkv"},
        {"video/3gpp", "3gp"}, {"video/mpeg", "mpeg"},     {"video/x-msvideo", "avi"},
        {"image/jpeg", "jpg"}, {"image/svg+xml", "svg"},   {"application/pdf", "pdf"},
    };
    for (const auto& [mime, extension] : table) {
        if (type == QLatin1String(mime)) {
            return QString::fromLatin1(extension);
        }
    }
    const qsizetype slash = type.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        return std::nullopt;
    }
    const QString subtype = type.mid(slash + 1);
    if (!isSafeExtension(subtype)) {
        return std::nullopt;
    }
    return subtype;
}

} // namespace

AttachmentData AttachmentData::copyWith(const Changes& c) const
{
    AttachmentData copy = *this;
    copy.belongs = pick(c.belongs, belongs);
    copy.conversationId = c.conversationId ? c.conversationId : conversationId;
    copy.downloadState = c.downloadState ? c.downloadState : downloadState;
    copy.failedInfo = c.failedInfo ? c.failedInfo : failedInfo;
    copy.fileInfo = c.fileInfo ? c.fileInfo : fileInfo;
    copy.idempotencyKey = c.idempotencyKey ? c.idempotencyKey : idempotencyKey;
    copy.link = c.link ? c.link : link;
    copy.linkInfo = c.linkInfo ? c.linkInfo : linkInfo;
    copy.messageId = pick(c.messageId, messageId);
    copy.previewInfo = c.previewInfo ? c.previewInfo : previewInfo;
    copy.progressInfo = c.progressInfo ? c.progressInfo : progressInfo;
    copy.serverId = pick(c.serverId, serverId);
    copy.serverStatus = c.serverStatus ? c.serverStatus : serverStatus;
    copy.signedInfo = c.signedInfo ? c.signedInfo : signedInfo;
    copy.type = pick(c.type, type);
    copy.uploadState = c.uploadState ? c.uploadState : uploadState;
    return copy;
}

bool AttachmentData::isPending() const
{
    return (uploadState && *uploadState != AttachmentUploadStateV2::completed) ||
           (downloadState && *downloadState != AttachmentDownloadStateV2::completed);
}

bool AttachmentData::isInInitialState() const
{
    return downloadState == AttachmentDownloadStateV2::created ||
           uploadState == AttachmentUploadStateV2::queued;
}

bool AttachmentData::isUploadInProgress() const
{
    return uploadState && !wasUploaded(*uploadState);
}

bool AttachmentData::isUploadUnsendable() const
{
    return uploadState && *uploadState != AttachmentUploadStateV2::completed && failedInfo &&
           failedInfo->isTerminalUploadFailure();
}

bool AttachmentData::isDownloadGivenUp() const
{
    if (!downloadState || *downloadState == AttachmentDownloadStateV2::completed || !failedInfo ||
        !failedInfo->downloadFailedReason) {
        return false;
    }
    return failedInfo->isTerminalDownloadFailure() || hasMalformedLink() ||
           failedInfo->retryCount >= kMaxDownloadRetries;
}

bool AttachmentData::isFailed() const
{
    return failedInfo && (failedInfo->isUploadFailed() || failedInfo->downloadFailedReason);
}

bool AttachmentData::hasMalformedLink() const
{
    return hasValidLink() && link->contains(QLatin1String("X-Amz-Signature="));
}

bool AttachmentData::isSignedUrlValid(const Clock& clock) const
{
    if (!signedInfo || !signedInfo->signedUrlExpiresAt) {
        return false;
    }
    const qint64 now = clock.epochMilliseconds();
    return now < *signedInfo->signedUrlExpiresAt;
}

bool AttachmentData::isPlaceholder() const
{
    return type == AttachmentType::file &&
           (serverStatus == ServerAttachmentStatus::initializing ||
            serverStatus == ServerAttachmentStatus::uploading) &&
           !uploadState;
}

bool AttachmentData::hasValidPath() const
{
    return fileInfo && fileInfo->filePath && !fileInfo->filePath->isEmpty();
}

bool AttachmentData::isBelongsValid() const
{
    return (messageId && !messageId->isEmpty()) || (conversationId && !conversationId->isEmpty());
}

double AttachmentData::senderUploadProgress() const
{
    return std::clamp(percentComplete.value_or(0.0) / 100.0, 0.0, 1.0);
}

QString AttachmentData::displayFileName() const
{
    return displayName && !displayName->isEmpty() ? *displayName : attachmentId;
}

AttachmentViewSource AttachmentData::viewSource() const
{
    return AttachmentViewSource{.displayName = displayName,
                                .fileName = attachmentId,
                                .filePath = fileInfo ? fileInfo->filePath : std::nullopt,
                                .link = link,
                                .mimeType = fileInfo ? fileInfo->mimeType : std::nullopt,
                                .type = type};
}

AttachmentViewType AttachmentData::viewType() const
{
    return resolveAttachmentViewType(viewSource());
}

QString AttachmentData::viewTypeStrName() const
{
    return enumToText(kAttachmentViewTypeNames, viewType());
}

std::optional<QString> AttachmentData::resolvedMimeTypeForViewType() const
{
    return resolveAttachmentMimeTypeForViewType(viewSource());
}

std::optional<QString> AttachmentData::getExtension() const
{
    if (!isFileViewType(viewType())) {
        return std::nullopt;
    }
    return attachmentId.section(QLatin1Char('.'), -1);
}

std::optional<QString> AttachmentData::gifImageUrl() const
{
    if (linkInfo && linkInfo->image && !linkInfo->image->isEmpty()) {
        return linkInfo->image;
    }
    if (!hasValidLink()) {
        return std::nullopt;
    }
    return directGifUrl(*link).value_or(*link);
}

bool AttachmentData::opensFullScreenViewer() const
{
    if (type == AttachmentType::file) {
        return true;
    }
    if (type != AttachmentType::link || viewType() != AttachmentViewType::gifLink) {
        return false;
    }
    const std::optional<QString> image = gifImageUrl();
    return image && !image->isEmpty();
}

bool AttachmentData::opensLinkDestination() const
{
    return type == AttachmentType::link && !opensFullScreenViewer() && hasValidLink() &&
           *link != QLatin1String("placeholder");
}

bool AttachmentData::opensTransferDetails() const
{
    return type == AttachmentType::file && (isPending() || isPlaceholder());
}

QString AttachmentData::cacheFileName() const
{
    return cacheFileNameFor(displayName, attachmentId, fileInfo ? fileInfo->mimeType : std::nullopt,
                            link);
}

QString AttachmentData::cacheFileNameFor(const std::optional<QString>& displayName,
                                         const QString& attachmentId,
                                         const std::optional<QString>& mimeType,
                                         const std::optional<QString>& link)
{
    const QString id = safeFileName(attachmentId);
    if (extensionOf(id)) {
        return id;
    }
    std::optional<QString> extension = displayName ? extensionOf(*displayName) : std::nullopt;
    if (!extension) {
        extension = extensionOfLink(link);
    }
    if (!extension) {
        extension = extensionOfMimeType(mimeType);
    }
    return extension ? id + QLatin1Char('.') + *extension : id;
}

QString AttachmentData::toString() const
{
    const auto text = [](const std::optional<QString>& value) {
        return value ? *value : QStringLiteral("null");
    };
    const auto withoutQuery = [](const std::optional<QString>& address) {
        return address ? AttachmentSignedUrlInfo{.signedUrl = *address}.cleanSignedUrl()
                       : QStringLiteral("null");
    };
    QString line = QStringLiteral("AttachmentData(attachmentId: ") + attachmentId +
                   QStringLiteral(", serverId: ") + text(serverId) +
                   QStringLiteral(", messageId: ") + text(messageId) + QStringLiteral(", type: ") +
                   enumToText(kAttachmentTypeJsonTexts, type) + QStringLiteral(", uploadState: ") +
                   (uploadState ? enumToText(kAttachmentUploadStateV2Names, *uploadState)
                                : QStringLiteral("null")) +
                   QStringLiteral(", downloadState: ") +
                   (downloadState ? enumToText(kAttachmentDownloadStateV2Names, *downloadState)
                                  : QStringLiteral("null")) +
                   QStringLiteral(", link: ") + withoutQuery(link) +
                   QStringLiteral(", signedUrl: ") +
                   (signedInfo ? signedInfo->cleanSignedUrl() : QStringLiteral("null"));
    if (failedInfo) {
        line += QStringLiteral(", failed: ") + failedInfo->name().value_or(QStringLiteral("none")) +
                QStringLiteral(" x") + QString::number(failedInfo->retryCount);
    }
    return line + QLatin1Char(')');
}

} // namespace ondrel

#include "domain/attachments/attachment_data_parts.h"

#include "domain/core/date_time.h"
#include "domain/core/wrapped.h"
#include "platform/async/clock.h"

namespace ondrel {

using U = AttachmentUploadFailedReason;
using D = AttachmentDownloadFailedReason;

const EnumTable<AttachmentUploadStateV2, 7> kAttachmentUploadStateV2Names{{
    {AttachmentUploadStateV2::queued, "queued"},
    {AttachmentUploadStateV2::moved, "moved"},
    {AttachmentUploadStateV2::compressing, "compressing"},
    {AttachmentUploadStateV2::compressionFinished, "compressionFinished"},
    {AttachmentUploadStateV2::uploading, "uploading"},
    {AttachmentUploadStateV2::uploaded, "uploaded"},
    {AttachmentUploadStateV2::completed, "completed"},
}};

const EnumTable<AttachmentDownloadStateV2, 4> kAttachmentDownloadStateV2Names{{
    {AttachmentDownloadStateV2::dismissed, "dismissed"},
    {AttachmentDownloadStateV2::created, "created"},
    {AttachmentDownloadStateV2::downloading, "downloading"},
    {AttachmentDownloadStateV2::completed, "completed"},
}};

const EnumTable<AttachmentUploadFailedReason, 6> kAttachmentUploadFailedReasonNames{{
    {U::failedOnMoveToInternalFolder, "failedOnMoveToInternalFolder"},
    {U::failedOnMissingFileAfterCompression, "failedOnMissingFileAfterCompression"},
    {U::failedOnEnqueueToUploadQueue, "failedOnEnqueueToUploadQueue"},
    {U::failedOnMissingFileAtEnqueue, "failedOnMissingFileAtEnqueue"},
    {U::failedOnS3Upload, "failedOnS3Upload"},
    {U::failedOnBackendUpdate, "failedOnBackendUpdate"},
}};

const EnumTable<AttachmentDownloadFailedReason, 10> kAttachmentDownloadFailedReasonNames{{
    {D::failedOnEnqueueToDownloadQueue, "failedOnEnqueueToDownloadQueue"},
    {D::failedOnFetchPreSignedUrl, "failedOnFetchPreSignedUrl"},
    {D::failedOnWriteToFile, "failedOnWriteToFile"},
    {D::failedOnDownload, "failedOnDownload"},
    {D::failedOnNotFound, "failedOnNotFound"},
    {D::failedOnConnection, "failedOnConnection"},
    {D::failedOnFileSystem, "failedOnFileSystem"},
    {D::failedOnUrl, "failedOnUrl"},
    {D::failedOnHttpClient, "failedOnHttpClient"},
    {D::failedOnHttpServer, "failedOnHttpServer"},
}};

const EnumTable<AttachmentPreviewStatus, 4> kAttachmentPreviewStatusNames{{
    {AttachmentPreviewStatus::none, "none"},
    {AttachmentPreviewStatus::generating, "generating"},
    {AttachmentPreviewStatus::ready, "ready"},
    {AttachmentPreviewStatus::failed, "failed"},
}};

const EnumTable<AttachmentPreviewSource, 5> kAttachmentPreviewSourceNames{{
    {AttachmentPreviewSource::image, "image"},
    {AttachmentPreviewSource::video, "video"},
    {AttachmentPreviewSource::pdf, "pdf"},
    {AttachmentPreviewSource::gif, "gif"},
    {AttachmentPreviewSource::fallback, "fallback"},
}};

AttachmentBelongs attachmentBelongsFromString(const std::optional<QString>& text)
{
    if (!text) {
        return AttachmentBelongs::message;
    }
    return enumFromText(kAttachmentBelongsNames, *text).value_or(AttachmentBelongs::message);
}

bool wasUploaded(AttachmentUploadStateV2 state)
{
    return state == AttachmentUploadStateV2::uploaded ||
           state == AttachmentUploadStateV2::completed;
}

AttachmentFileInfo AttachmentFileInfo::copyWith(const Changes& c) const
{
    AttachmentFileInfo copy = *this;
    copy.filePath = c.filePath ? c.filePath : filePath;
    copy.mimeType = c.mimeType ? c.mimeType : mimeType;
    copy.fileSize = c.fileSize ? c.fileSize : fileSize;
    copy.wasCompressed = pick(c.wasCompressed, wasCompressed);
    copy.width = c.width ? c.width : width;
    copy.height = c.height ? c.height : height;
    return copy;
}

bool AttachmentFileInfo::isIndexedDbPath() const
{
    return filePath && filePath->startsWith(QLatin1String("idb://"));
}

AttachmentPreviewInfo AttachmentPreviewInfo::copyWith(std::optional<double> newWidth,
                                                      std::optional<double> newHeight) const
{
    AttachmentPreviewInfo copy = *this;
    copy.width = newWidth ? newWidth : width;
    copy.height = newHeight ? newHeight : height;
    return copy;
}

bool AttachmentPreviewInfo::isReady() const
{
    return status == AttachmentPreviewStatus::ready && previewPath && !previewPath->isEmpty() &&
           version == kCurrentVersion;
}

AttachmentSignedUrlInfo AttachmentSignedUrlInfo::now(const QString& signedUrl, const Clock& clock)
{
    const auto expires = clock.now() + kLifetime;
    return AttachmentSignedUrlInfo{
        .signedUrl = signedUrl,
        .signedUrlExpiresAt =
            std::chrono::duration_cast<std::chrono::milliseconds>(expires.time_since_epoch())
                .count()};
}

QString AttachmentSignedUrlInfo::cleanSignedUrl() const
{
    const qsizetype query = signedUrl.indexOf(QLatin1Char('?'));
    if (query < 0) {
        return signedUrl;
    }
    const qsizetype fragment = signedUrl.indexOf(QLatin1Char('#'), query);
    return signedUrl.left(query) + (fragment < 0 ? QString() : signedUrl.mid(fragment));
}

AttachmentFailedInfo AttachmentFailedInfo::copyWith(const Changes& c) const
{
    AttachmentFailedInfo copy = *this;
    copy.uploadFailedReason = c.uploadFailedReason ? c.uploadFailedReason : uploadFailedReason;
    copy.retryCount = pick(c.retryCount, retryCount);
    copy.trackAnalytics = pick(c.trackAnalytics, trackAnalytics);
    return copy;
}

bool AttachmentFailedInfo::isTerminalUploadFailure() const
{
    if (!uploadFailedReason) {
        return false;
    }
    switch (*uploadFailedReason) {
    case U::failedOnMissingFileAfterCompression:
    case U::failedOnMissingFileAtEnqueue:
        return true;
    case U::failedOnMoveToInternalFolder:
        return failureStage == QStringLiteral("sourcePathEmpty") ||
               failureStage == QStringLiteral("sourceMissing");
    default:
        return false;
    }
}

bool AttachmentFailedInfo::isTerminalDownloadFailure() const
{
    if (!downloadFailedReason) {
        return false;
    }
    switch (*downloadFailedReason) {
    case D::failedOnNotFound:
    case D::failedOnFileSystem:
    case D::failedOnUrl:
    case D::failedOnHttpClient:
        return true;
    default:
        return false;
    }
}

std::optional<QString> AttachmentFailedInfo::name() const
{
    if (uploadFailedReason) {
        return enumToText(kAttachmentUploadFailedReasonNames, *uploadFailedReason);
    }
    if (downloadFailedReason) {
        return enumToText(kAttachmentDownloadFailedReasonNames, *downloadFailedReason);
    }
    return std::nullopt;
}

AttachmentProgressInfo AttachmentProgressInfo::copyWith(double newProgress, const Changes& c) const
{
    AttachmentProgressInfo copy = *this;
    copy.progress = newProgress;
    copy.expectedFileSize = pick(c.expectedFileSize, expectedFileSize);
    copy.networkSpeed = pick(c.networkSpeed, networkSpeed);
    copy.timeRemaining = pick(c.timeRemaining, timeRemaining);
    return copy;
}

std::optional<qint64> AttachmentProgressInfo::getTimeFromUploadStartedAt(const Clock& clock) const
{
    if (startedAt == 0) {
        return std::nullopt;
    }
    const qint64 now = clock.epochMilliseconds();
    return now - startedAt;
}

std::optional<QString> AttachmentProgressInfo::getFormattedUploadStartedAt() const
{
    if (startedAt == 0) {
        return std::nullopt;
    }
    return DateTime::fromMillisecondsSinceEpoch(startedAt, false).toIso8601String();
}

} // namespace ondrel

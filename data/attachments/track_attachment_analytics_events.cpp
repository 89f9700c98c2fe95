#include "data/attachments/track_attachment_analytics_events.h"

#include "domain/core/date_time.h"
#include "platform/async/clock.h"

#include <QFileInfo>
#include <cmath>

namespace ondrel {

namespace {

// Sets `key` in place when it is there, else adds it at the end.
void setValue(AnalyticsData& data, const QString& key, std::optional<QString> value)
{
    for (auto& [existing, existingValue] : data) {
        if (existing == key) {
            existingValue = std::move(value);
            return;
        }
    }
    data.emplace_back(key, std::move(value));
}

void set(AnalyticsData& data, const char* key, std::optional<QString> value)
{
    setValue(data, QString::fromLatin1(key), std::move(value));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Analytics never see a query: a signed address carries its credential there.
std::optional<QString> withoutQuery(const std::optional<QString>& address)
{
    if (!address) {
        return std::nullopt;
    }
    return AttachmentSignedUrlInfo{.signedUrl = *address}.cleanSignedUrl();
}

// The Windows codes of a full disk.
bool isOutOfSpace(const std::optional<int>& osErrorCode)
{
    return osErrorCode == 112 || osErrorCode == 39;
}

} // namespace

TrackAttachmentAnalyticsEvents::TrackAttachmentAnalyticsEvents(Deps deps, const Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock)
{}

AnalyticsData TrackAttachmentAnalyticsEvents::baseAttachmentData(const AttachmentData& a) const
{
    AnalyticsData data;
    set(data, "attachment_id", a.attachmentId);
    set(data, "message_id", a.messageId);
    set(data, "attachment_type", a.viewTypeStrName());
    set(data, "attachment_extension", a.getExtension());
    set(data, "size", QString::number(fileSizeOf(a)));
    const double progress = a.progressInfo ? a.progressInfo->progress : 0.0;
    set(data, "progress",
        QString::number(static_cast<qint64>(std::round(progress * 100.0))) + QLatin1Char('%'));
    set(data, "compression_completed",
        a.fileInfo ? std::optional(boolText(a.fileInfo->wasCompressed)) : std::nullopt);
    set(data, "attachment_state",
        a.uploadState ? std::optional(enumToText(kAttachmentUploadStateV2Names, *a.uploadState))
                      : std::nullopt);
    return data;
}

void TrackAttachmentAnalyticsEvents::trackAttachmentStateUpdateEvent(const AttachmentData& a,
                                                                     const AnalyticsData& extraData)
{
    AnalyticsData data = baseAttachmentData(a);
    set(data, "attachment_state",
        a.uploadState ? std::optional(enumToText(kAttachmentUploadStateV2Names, *a.uploadState))
                      : std::nullopt);
    set(data, "time_to_upload_ms", timeToUpload(a));
    for (const auto& [key, value] : extraData) {
        setValue(data, key, value);
    }
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment State Update"), data);
}

void TrackAttachmentAnalyticsEvents::trackOnSignedUrlSuccess(const AttachmentData& a)
{
    AnalyticsData data = baseAttachmentData(a);
    set(data, "attachment_state", QStringLiteral("validSignedUrl"));
    set(data, "attachment_url", withoutQuery(a.link));
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment State Update"), data);
}

void TrackAttachmentAnalyticsEvents::trackUploadRecovery(const AttachmentData& a,
                                                         UploadRecoveryTrigger trigger,
                                                         UploadRecoveryOutcome outcome)
{
    AnalyticsData data = baseAttachmentData(a);
    set(data, "recovery_trigger", enumToText(kUploadRecoveryTriggerNames, trigger));
    set(data, "recovery_outcome", enumToText(kUploadRecoveryOutcomeNames, outcome));
    set(data, "upload_attempt", QString::number(a.failedInfo ? a.failedInfo->retryCount : 0));
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment Upload Recovered"), data);
}

void TrackAttachmentAnalyticsEvents::trackAttachmentSent(const AttachmentData& a)
{
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment Send"), baseAttachmentData(a));
}

void TrackAttachmentAnalyticsEvents::trackAttachmentCancelled(const AttachmentData& a)
{
    trackAttachmentCompleted(a, AttachmentDoneStatus::cancelled);
}

void TrackAttachmentAnalyticsEvents::trackUploadStateAnalyticsEvents(const AttachmentData& a)
{
    if (a.uploadState == AttachmentUploadStateV2::completed) {
        trackAttachmentCompleted(a, AttachmentDoneStatus::active);
    }
}

void TrackAttachmentAnalyticsEvents::trackAttachmentError(const AttachmentData& a,
                                                          const QString& reason)
{
    trackAttachmentCompleted(a, AttachmentDoneStatus::error, reason);
}

void TrackAttachmentAnalyticsEvents::trackAttachmentCompleted(
    const AttachmentData& a, AttachmentDoneStatus status, const std::optional<QString>& errorReason)
{
    AnalyticsData data = baseAttachmentData(a);
    set(data, "attachment_id", a.attachmentId);
    set(data, "attachment_url", withoutQuery(a.link));
    set(data, "attachment_status", enumToText(kAttachmentDoneStatusNames, status));
    set(data, "was_compressed", boolText(a.fileInfo && a.fileInfo->wasCompressed));
    set(data, "upload_started_at",
        a.progressInfo ? a.progressInfo->getFormattedUploadStartedAt() : std::nullopt);
    set(data, "upload_completed_at", nowText());
    set(data, "time_to_upload_ms", timeToUpload(a));
    set(data, "upload_failed_reason", errorReason);
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment Done"), data);
}

bool TrackAttachmentAnalyticsEvents::shouldReportUploadFailure(const AttachmentFailedInfo& failure)
{
    if (!failure.uploadFailedReason) {
        return false;
    }
    if (failure.isTerminalUploadFailure()) {
        return true;
    }
    if (failure.isFailedOnMoveToInternalFolder() || failure.isFailedOnEnqueueToUploadQueue()) {
        return failure.retryCount <= 1;
    }
    if (failure.isFailedOnS3Upload()) {
        return failure.retryCount >= 7;
    }
    return failure.retryCount == 7;
}

void TrackAttachmentAnalyticsEvents::trackUploadAttachmentFailed(const AttachmentData& a)
{
    if (!a.failedInfo || !shouldReportUploadFailure(*a.failedInfo)) {
        return;
    }
    const AttachmentFailedInfo& failure = *a.failedInfo;
    AnalyticsData data = baseAttachmentData(a);
    set(data, "attachment_url",
        a.signedInfo ? std::optional(a.signedInfo->cleanSignedUrl()) : withoutQuery(a.link));
    set(data, "upload_started_at", nowText());
    set(data, "upload_attempt", QString::number(failure.retryCount));
    set(data, "upload_failed_reason",
        enumToText(kAttachmentUploadFailedReasonNames, *failure.uploadFailedReason));
    set(data, "move_failed_stage", failure.failureStage);
    set(data, "move_error_type", failure.errorType);
    set(data, "move_os_error_code",
        failure.osErrorCode ? std::optional(QString::number(*failure.osErrorCode)) : std::nullopt);
    set(data, "move_out_of_space", boolText(isOutOfSpace(failure.osErrorCode)));
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment Uploading Failed"), data);
}

void TrackAttachmentAnalyticsEvents::trackUploadRetryTapped(const AttachmentData& a)
{
    AnalyticsData data = baseAttachmentData(a);
    const std::optional<AttachmentUploadFailedReason> reason =
        a.failedInfo ? a.failedInfo->uploadFailedReason : std::nullopt;
    set(data, "upload_failed_reason",
        reason ? std::optional(enumToText(kAttachmentUploadFailedReasonNames, *reason))
               : std::nullopt);
    set(data, "upload_attempt", QString::number(a.failedInfo ? a.failedInfo->retryCount : 0));
    m_deps.analytics->trackEvent(QStringLiteral("Pending Attachment Retry Tapped"), data);
}

void TrackAttachmentAnalyticsEvents::trackDownloadStateAnalyticsEvents(const AttachmentData& a)
{
    if (!a.downloadState) {
        return;
    }
    const char* event = nullptr;
    switch (*a.downloadState) {
    case AttachmentDownloadStateV2::created:
        event = "Attachment Download Created";
        break;
    case AttachmentDownloadStateV2::downloading:
        event = "Attachment Download Started";
        break;
    case AttachmentDownloadStateV2::completed:
        event = "Attachment Download Completed";
        break;
    case AttachmentDownloadStateV2::dismissed:
        return;
    }
    m_deps.analytics->trackEvent(QString::fromLatin1(event), baseAttachmentData(a));
}

void TrackAttachmentAnalyticsEvents::trackDownloadAttachmentFailed(const AttachmentData& a)
{
    if (!a.failedInfo || !a.failedInfo->downloadFailedReason) {
        return;
    }
    const AttachmentFailedInfo& failure = *a.failedInfo;
    AnalyticsData data = baseAttachmentData(a);
    set(data, "download_failed_reason",
        enumToText(kAttachmentDownloadFailedReasonNames, *failure.downloadFailedReason));
    if (failure.isFailedOnFetchPreSignedUrl()) {
        set(data, "attachment_download_error", failure.failureDescription);
        set(data, "attachment_download_exception", failure.errorType);
    }
    m_deps.analytics->trackEvent(QStringLiteral("Attachment Download Failed"), data);
}

qint64 TrackAttachmentAnalyticsEvents::fileSizeOf(const AttachmentData& a) const
{
    if (a.progressInfo && a.progressInfo->expectedFileSize != -1) {
        return a.progressInfo->expectedFileSize;
    }
    const std::optional<QString> path = a.fileInfo ? a.fileInfo->filePath : std::nullopt;
    if (!path || path->isEmpty()) {
        return 0;
    }
    if (m_deps.fileSize) {
        return m_deps.fileSize(*path).value_or(0);
    }
    const QFileInfo file(*path);
    return file.isFile() ? file.size() : 0;
}

QString TrackAttachmentAnalyticsEvents::nowText() const
{
    return DateTime::fromMillisecondsSinceEpoch(m_clock.epochMilliseconds(), false)
        .toIso8601String();
}

std::optional<QString> TrackAttachmentAnalyticsEvents::timeToUpload(const AttachmentData& a) const
{
    if (!a.progressInfo) {
        return std::nullopt;
    }
    const std::optional<qint64> ms = a.progressInfo->getTimeFromUploadStartedAt(m_clock);
    return ms ? QString::number(*ms) : QStringLiteral("null");
}

} // namespace ondrel

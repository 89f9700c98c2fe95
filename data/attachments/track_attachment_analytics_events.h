#pragma once

#include "domain/attachments/attachment_data.h"
#include "domain/core/enum_table.h"
#include "utils/analytics.h"

#include <functional>
#include <memory>

namespace ondrel {

class Clock;

// How an attachment's transfer ended.
enum class AttachmentDoneStatus { active, cancelled, error };
inline constexpr EnumTable<AttachmentDoneStatus, 3> kAttachmentDoneStatusNames{{
    {AttachmentDoneStatus::active, "active"},
    {AttachmentDoneStatus::cancelled, "cancelled"},
    {AttachmentDoneStatus::error, "error"},
}};

// What made the upload queue look for interrupted uploads, and what it did with one.
enum class UploadRecoveryTrigger { launch, resume, networkRecovered, periodic };
inline constexpr EnumTable<UploadRecoveryTrigger, 4> kUploadRecoveryTriggerNames{{
    {UploadRecoveryTrigger::launch, "launch"},
    {UploadRecoveryTrigger::resume, "resume"},
    {UploadRecoveryTrigger::networkRecovered, "networkRecovered"},
    {UploadRecoveryTrigger::periodic, "periodic"},
}};
enum class UploadRecoveryOutcome { requeued, completed, kept };
inline constexpr EnumTable<UploadRecoveryOutcome, 3> kUploadRecoveryOutcomeNames{{
    {UploadRecoveryOutcome::requeued, "requeued"},
    {UploadRecoveryOutcome::completed, "completed"},
    {UploadRecoveryOutcome::kept, "kept"},
}};

// The life of an attachment's transfer as usage-analytics events. Every event starts from the
// same properties of the attachment ("attachment_id", "message_id", "attachment_type",
// "attachment_extension", "size", "progress", "compression_completed", "attachment_state"; an
// absent value goes as null under its key), then sets its own keys in order (a key already there
// keeps its place and takes the new value). Addresses go without their query: a signed address
// carries its credential there. Events are handed over at once; nothing is awaited. Instances
// hold no state of their own and are interchangeable.
class TrackAttachmentAnalyticsEvents
{
public:
    struct Deps
    {
        std::shared_ptr<Analytics> analytics;
        // The size of a local file in bytes, none when it cannot be read; null: read from disk.
        std::function<std::optional<qint64>(const QString& path)> fileSize = {};
    };

    TrackAttachmentAnalyticsEvents(Deps deps, const Clock& clock);

    // "Pending Attachment State Update" with "attachment_state" and "time_to_upload_ms", then
    // `extraData` (which may replace either).
    void trackAttachmentStateUpdateEvent(const AttachmentData& attachment,
                                         const AnalyticsData& extraData = {});
    // "Pending Attachment State Update" with the state "validSignedUrl" and the link.
    void trackOnSignedUrlSuccess(const AttachmentData& attachment);
    void trackUploadRecovery(const AttachmentData& attachment, UploadRecoveryTrigger trigger,
                             UploadRecoveryOutcome outcome);
    // "Pending Attachment Send".
    void trackAttachmentSent(const AttachmentData& attachment);
    // "Pending Attachment Done" cancelled.
    void trackAttachmentCancelled(const AttachmentData& attachment);
    // "Pending Attachment Done" active once the upload completed; nothing for any other state.
    void trackUploadStateAnalyticsEvents(const AttachmentData& attachment);
    // "Pending Attachment Done" with the status error and `reason`.
    void trackAttachmentError(const AttachmentData& attachment, const QString& reason);

    // "Pending Attachment Uploading Failed", when the row has an upload failure the rule lets
    // through.
    void trackUploadAttachmentFailed(const AttachmentData& attachment);
    // Terminal failures always; a move or enqueue failure on its first two tries; an upload to
    // storage from the seventh try on; a service update at exactly the seventh.
    static bool shouldReportUploadFailure(const AttachmentFailedInfo& failure);
    // "Pending Attachment Retry Tapped".
    void trackUploadRetryTapped(const AttachmentData& attachment);
    // "Attachment Download Created", "... Started" or "... Completed" by the download state.
    void trackDownloadStateAnalyticsEvents(const AttachmentData& attachment);
    // "Attachment Download Failed", when the row has a download failure.
    void trackDownloadAttachmentFailed(const AttachmentData& attachment);

    // The properties every event starts from.
    AnalyticsData baseAttachmentData(const AttachmentData& attachment) const;

private:
    void trackAttachmentCompleted(const AttachmentData& attachment, AttachmentDoneStatus status,
                                  const std::optional<QString>& errorReason = std::nullopt);
    qint64 fileSizeOf(const AttachmentData& attachment) const;
    QString nowText() const;
    std::optional<QString> timeToUpload(const AttachmentData& attachment) const;

    Deps m_deps;
    const Clock& m_clock;
};

} // namespace ondrel

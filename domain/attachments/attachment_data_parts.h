#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <chrono>
#include <optional>

// The optional parts of an attachment's working record and the enums of its transfer states.
// Enum names are also their stored text.
namespace ondrel {

class Clock;

enum class AttachmentBelongs { message, conversation };
inline constexpr EnumTable<AttachmentBelongs, 2> kAttachmentBelongsNames{{
    {AttachmentBelongs::message, "message"},
    {AttachmentBelongs::conversation, "conversation"},
}};
// Exact name; any other or a missing text is `message`.
AttachmentBelongs attachmentBelongsFromString(const std::optional<QString>& text);

enum class AttachmentUploadStateV2 {
    queued,
    moved,
    compressing,
    compressionFinished,
    uploading,
    uploaded,
    completed,
};
extern const EnumTable<AttachmentUploadStateV2, 7> kAttachmentUploadStateV2Names;
// Uploaded or completed.
bool wasUploaded(AttachmentUploadStateV2 state);

enum class AttachmentDownloadStateV2 { dismissed, created, downloading, completed };
extern const EnumTable<AttachmentDownloadStateV2, 4> kAttachmentDownloadStateV2Names;

enum class AttachmentUploadFailedReason {
    failedOnMoveToInternalFolder,
    failedOnMissingFileAfterCompression,
    failedOnEnqueueToUploadQueue,
    failedOnMissingFileAtEnqueue,
    failedOnS3Upload,
    failedOnBackendUpdate,
};
extern const EnumTable<AttachmentUploadFailedReason, 6> kAttachmentUploadFailedReasonNames;

enum class AttachmentDownloadFailedReason {
    failedOnEnqueueToDownloadQueue,
    failedOnFetchPreSignedUrl,
    failedOnWriteToFile,
    failedOnDownload,
    failedOnNotFound,
    failedOnConnection,
    failedOnFileSystem,
    failedOnUrl,
    failedOnHttpClient,
    failedOnHttpServer,
};
extern const EnumTable<AttachmentDownloadFailedReason, 10> kAttachmentDownloadFailedReasonNames;

enum class AttachmentPreviewStatus { none, generating, ready, failed };
extern const EnumTable<AttachmentPreviewStatus, 4> kAttachmentPreviewStatusNames;

enum class AttachmentPreviewSource { image, video, pdf, gif, fallback };
extern const EnumTable<AttachmentPreviewSource, 5> kAttachmentPreviewSourceNames;

// A link preview.
struct AttachmentLinkInfo
{
    std::optional<QString> title = {};
    std::optional<QString> description = {};
    std::optional<QString> siteName = {};
    // Image URL.
    std::optional<QString> image = {};
    std::optional<QString> shortcutIcon = {};
    std::optional<QString> favIcon = {};
    // The previewed URL.
    QString link = {};

    bool hasData() const { return title && !title->isEmpty(); }

    bool operator==(const AttachmentLinkInfo&) const = default;
};

// The local file.
struct AttachmentFileInfo
{
    std::optional<QString> filePath = {};
    std::optional<QString> mimeType = {};
    // Bytes.
    std::optional<qint64> fileSize = {};
    bool wasCompressed = false;
    // Pixels of an image or video.
    std::optional<double> width = {};
    std::optional<double> height = {};

    struct Changes
    {
        std::optional<QString> filePath = {};
        std::optional<QString> mimeType = {};
        std::optional<qint64> fileSize = {};
        std::optional<bool> wasCompressed = {};
        std::optional<double> width = {};
        std::optional<double> height = {};
    };
    AttachmentFileInfo copyWith(const Changes& changes) const;

    // A browser-storage path ("idb://...").
    bool isIndexedDbPath() const;

    bool operator==(const AttachmentFileInfo&) const = default;
};

// The generated preview image. Previews made now are version 2; a stored preview read back
// without status, version or source takes none, 2 and fallback.
struct AttachmentPreviewInfo
{
    static constexpr int kCurrentVersion = 2;

    std::optional<QString> previewPath = {};
    std::optional<QString> mimeType = {};
    std::optional<qint64> byteSize = {};
    std::optional<double> width = {};
    std::optional<double> height = {};
    AttachmentPreviewStatus status = AttachmentPreviewStatus::none;
    int version = kCurrentVersion;
    AttachmentPreviewSource source = AttachmentPreviewSource::fallback;
    // Identifies the source file the preview was made from.
    std::optional<QString> sourceSignature = {};

    // Replaces only the size.
    AttachmentPreviewInfo copyWith(std::optional<double> newWidth,
                                   std::optional<double> newHeight) const;
    // Ready, with a path, and of the current version (older previews are made again).
    bool isReady() const;

    bool operator==(const AttachmentPreviewInfo&) const = default;
};

// The last signed URL fetched for uploading or downloading the file.
struct AttachmentSignedUrlInfo
{
    static constexpr std::chrono::seconds kLifetime{3600};

    QString signedUrl = {};
    // Milliseconds since the epoch.
    std::optional<qint64> signedUrlExpiresAt = {};

    // A signed URL that expires one hour from now.
    static AttachmentSignedUrlInfo now(const QString& signedUrl, const Clock& clock);
    // The URL without its query (which carries the signature).
    QString cleanSignedUrl() const;

    bool operator==(const AttachmentSignedUrlInfo&) const = default;
};

// The last failure.
struct AttachmentFailedInfo
{
    std::optional<AttachmentUploadFailedReason> uploadFailedReason = {};
    std::optional<AttachmentDownloadFailedReason> downloadFailedReason = {};
    int retryCount = 0;
    // The failure is still to be reported to analytics.
    bool trackAnalytics = true;
    std::optional<QString> failureDescription = {};
    // The step that failed ("sourcePathEmpty", "sourceMissing", ...).
    std::optional<QString> failureStage = {};
    std::optional<int> osErrorCode = {};
    std::optional<QString> errorType = {};

    struct Changes
    {
        std::optional<AttachmentUploadFailedReason> uploadFailedReason = {};
        std::optional<int> retryCount = {};
        std::optional<bool> trackAnalytics = {};
    };
    AttachmentFailedInfo copyWith(const Changes& changes) const;

    // A missing file, or a move into the app's folder whose source was never there.
    bool isTerminalUploadFailure() const;
    // Not found, file system, bad URL or a client error.
    bool isTerminalDownloadFailure() const;
    bool isUploadFailed() const { return uploadFailedReason.has_value(); }
    bool isFailedOnMoveToInternalFolder() const
    {
        return uploadFailedReason == AttachmentUploadFailedReason::failedOnMoveToInternalFolder;
    }
    bool isFailedOnMissingFileAfterCompression() const
    {
        return uploadFailedReason ==
               AttachmentUploadFailedReason::failedOnMissingFileAfterCompression;
    }
    bool isFailedOnEnqueueToUploadQueue() const
    {
        return uploadFailedReason == AttachmentUploadFailedReason::failedOnEnqueueToUploadQueue;
    }
    bool isFailedOnMissingFileAtEnqueue() const
    {
        return uploadFailedReason == AttachmentUploadFailedReason::failedOnMissingFileAtEnqueue;
    }
    bool isFailedOnS3Upload() const
    {
        return uploadFailedReason == AttachmentUploadFailedReason::failedOnS3Upload;
    }
    bool isFailedOnBackendUpdate() const
    {
        return uploadFailedReason == AttachmentUploadFailedReason::failedOnBackendUpdate;
    }
    bool isFailedOnFetchPreSignedUrl() const
    {
        return downloadFailedReason == AttachmentDownloadFailedReason::failedOnFetchPreSignedUrl;
    }
    // The upload reason's name, else the download reason's.
    std::optional<QString> name() const;

    bool operator==(const AttachmentFailedInfo&) const = default;
};

// Transfer speed and timing; -1 (and minus one second) mean "none".
struct AttachmentProgressInfo
{
    // 0 to 1.
    double progress = 0.0;
    qint64 expectedFileSize = -1;
    double networkSpeed = -1.0;
    std::chrono::milliseconds timeRemaining{-1000};
    // Milliseconds since the epoch; 0 when not started.
    qint64 startedAt = 0;

    struct Changes
    {
        std::optional<qint64> expectedFileSize = {};
        std::optional<double> networkSpeed = {};
        std::optional<std::chrono::milliseconds> timeRemaining = {};
    };
    // A new progress, always; the start stays.
    AttachmentProgressInfo copyWith(double newProgress, const Changes& changes) const;
    AttachmentProgressInfo copyWith(double newProgress) const
    {
        return copyWith(newProgress, Changes());
    }

    std::optional<qint64> getTimeFromUploadStartedAt(const Clock& clock) const;
    // The start as local ISO 8601 text.
    std::optional<QString> getFormattedUploadStartedAt() const;

    bool operator==(const AttachmentProgressInfo&) const = default;
};

} // namespace ondrel

#pragma once

#include "domain/attachments/attachment_data_parts.h"
#include "domain/attachments/attachment_view_type.h"
#include "domain/core/wrapped.h"

namespace ondrel {

// The client's working record of one attachment while it is created, uploaded, downloaded and
// shown. The transfer engine moves it through its states; screens decide from the getters what
// to show and what a tap does.
struct AttachmentData
{
    // Local id: a generated file name for a picked file, the creation time for a link made here,
    // the server id for one read from the service.
    QString attachmentId = {};
    // The file's name as the user picked it.
    std::optional<QString> displayName = {};
    std::optional<QString> serverId = {};
    AttachmentBelongs belongs = AttachmentBelongs::message;
    std::optional<QString> messageId = {};
    // The message's conversation, or the conversation itself.
    std::optional<QString> conversationId = {};
    AttachmentType type = AttachmentType::file;
    // The URL of a link or the remote location of a file; "placeholder" is never opened.
    std::optional<QString> link = {};
    std::optional<QString> creatorId = {};
    // Milliseconds since the epoch.
    qint64 createdAt = 0;
    std::optional<AttachmentLinkInfo> linkInfo = {};
    std::optional<AttachmentFileInfo> fileInfo = {};
    std::optional<AttachmentPreviewInfo> previewInfo = {};
    std::optional<AttachmentSignedUrlInfo> signedInfo = {};
    std::optional<AttachmentFailedInfo> failedInfo = {};
    // Absent for attachments this client never uploads.
    std::optional<AttachmentUploadStateV2> uploadState = {};
    // Absent when nothing is to be downloaded.
    std::optional<AttachmentDownloadStateV2> downloadState = {};
    std::optional<AttachmentProgressInfo> progressInfo = {};
    std::optional<ServerAttachmentStatus> serverStatus = {};
    // The sender's upload percentage (0 to 100) as the service reports it.
    std::optional<double> percentComplete = {};
    // Identifies one upload towards the service.
    std::optional<QString> idempotencyKey = {};

    static constexpr int kMaxDownloadRetries = 7;

    // Only the message and server ids can be cleared; the id, display name, creator, creation
    // time and percentage are always kept.
    struct Changes
    {
        std::optional<AttachmentBelongs> belongs = {};
        std::optional<QString> conversationId = {};
        std::optional<AttachmentDownloadStateV2> downloadState = {};
        std::optional<AttachmentFailedInfo> failedInfo = {};
        std::optional<AttachmentFileInfo> fileInfo = {};
        std::optional<QString> idempotencyKey = {};
        std::optional<QString> link = {};
        std::optional<AttachmentLinkInfo> linkInfo = {};
        std::optional<Wrapped<QString>> messageId = {};
        std::optional<AttachmentPreviewInfo> previewInfo = {};
        std::optional<AttachmentProgressInfo> progressInfo = {};
        std::optional<Wrapped<QString>> serverId = {};
        std::optional<ServerAttachmentStatus> serverStatus = {};
        std::optional<AttachmentSignedUrlInfo> signedInfo = {};
        std::optional<AttachmentType> type = {};
        std::optional<AttachmentUploadStateV2> uploadState = {};
    };
    AttachmentData copyWith(const Changes& changes) const;

    bool isPending() const;
    bool isCompleted() const { return !isPending(); }
    bool isInInitialState() const;
    bool isPendingAndNotInInitialState() const { return isPending() && !isInInitialState(); }
    bool isUploadInProgress() const;
    // Still to be sent, but the file is gone for good.
    bool isUploadUnsendable() const;
    bool isDownloadGivenUp() const;
    bool isFailed() const;
    // A signed URL was stored as the link.
    bool hasMalformedLink() const;
    bool isSignedUrlValid(const Clock& clock) const;
    // Someone else's file the service has not finished.
    bool isPlaceholder() const;
    bool hasValidPath() const;
    bool hasValidLink() const { return link && !link->isEmpty(); }
    bool isBelongsValid() const;
    // 0 to 1.
    double senderUploadProgress() const;
    QString displayFileName() const;

    AttachmentViewType viewType() const;
    QString viewTypeStrName() const;
    std::optional<QString> resolvedMimeTypeForViewType() const;
    // For a file-like view: the text after the last "." of the id (the whole id without one).
    std::optional<QString> getExtension() const;
    std::optional<QString> gifImageUrl() const;
    bool opensFullScreenViewer() const;
    bool opensLinkDestination() const;
    bool opensTransferDetails() const;

    // The name of the downloaded copy; see `cacheFileNameFor`.
    QString cacheFileName() const;
    // The id, reduced to one safe file-name component (`safeFileName`), keeps its own extension or
    // gets one from the display name, the link's last path segment or the MIME type. Extensions are
    // 1 to 5 lower-case letters and digits. Ids come from the service, so nothing in them may leave
    // the cache folder.
    static QString cacheFileNameFor(const std::optional<QString>& displayName,
                                    const QString& attachmentId,
                                    const std::optional<QString>& mimeType,
                                    const std::optional<QString>& link);

    // One line for logs: ids, kind, states, the failure and the addresses; an address's query
    // (where a signed address carries its credential) is never printed.
    QString toString() const;

    bool operator==(const AttachmentData&) const = default;

private:
    AttachmentViewSource viewSource() const;
};

} // namespace ondrel

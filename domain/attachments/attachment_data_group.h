#pragma once

#include "domain/attachments/attachment_data.h"

#include <QList>
#include <QStringList>

// The small companions of the attachment record: cached media sizes, attachments with their
// owner as lists show them, one message's attachment rows, and what the user picked.
namespace ondrel {

// A cached width and height of one attachment's image or video.
struct AttachmentMediaSize
{
    QString attachmentId = {};
    std::optional<QString> serverId = {};
    std::optional<QString> messageId = {};
    double width = 0.0;
    double height = 0.0;
    qint64 createdAt = 0;
    // The stored attachment has an upload state, so it was sent from this client.
    bool isLocalUpload = false;

    // Made only for an attachment with a message id and both sizes above zero, taken from the
    // file part, else from the preview part.
    static std::optional<AttachmentMediaSize> fromAttachment(const AttachmentData& attachment);

    bool operator==(const AttachmentMediaSize&) const = default;
};

// An attachment with its owner, as composers and message cards list them.
struct AttachmentDataGroup
{
    AttachmentData attachment = {};
    std::optional<QString> ownerImageUrl = {};
    // The owner's first name; "You" for the signed-in user.
    std::optional<QString> ownerName = {};
    bool isMine = false;

    const std::optional<QString>& link() const { return attachment.link; }
    const std::optional<QString>& conversationId() const { return attachment.conversationId; }
    // Takes a new attachment and keeps the owner.
    AttachmentDataGroup copyWith(std::optional<AttachmentData> newAttachment) const
    {
        AttachmentDataGroup copy = *this;
        if (newAttachment) {
            copy.attachment = std::move(*newAttachment);
        }
        return copy;
    }

    bool operator==(const AttachmentDataGroup&) const = default;
};

// The stored attachment rows of one watched message, after rows with one server id are merged.
struct MessageAttachmentRows
{
    // Rows whose message id is the watched message.
    QList<AttachmentData> messageRows = {};
    // Rows whose server id is among those asked for.
    QList<AttachmentData> serverIdRows = {};

    bool operator==(const MessageAttachmentRows&) const = default;
};

// A file the user picked.
struct PickedFile
{
    QString path = {};
    std::optional<QString> name = {};
    std::optional<QString> mimeType = {};
};

// What the user picked, before pending attachments are made (links first, then files).
struct CreatePendingAttachmentParam
{
    std::optional<QStringList> links = {};
    // Previews matching `links`.
    std::optional<QList<AttachmentLinkInfo>> linkInfos = {};
    std::optional<QList<PickedFile>> xfiles = {};
    std::optional<QString> conversationId = {};
    std::optional<QString> messageId = {};
    std::optional<AttachmentBelongs> belongs = {};
};

} // namespace ondrel

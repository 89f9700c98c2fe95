#pragma once

#include "domain/attachments/attachment_view_type.h"
#include "domain/core/json_utils.h"

#include <QList>

namespace ondrel {

// An attachment as a message or conversation carries it. Its JSON form is what the local stores
// hold.
struct Attachment
{
    // URL of a link, or the remote location of a file.
    std::optional<QString> link = {};
    // Server id.
    QString guid = {};
    std::optional<QString> filename = {};
    std::optional<QString> mimeType = {};
    std::optional<double> longitude = {};
    std::optional<double> latitude = {};
    AttachmentType type = AttachmentType::file;
    // Inline content.
    std::optional<QList<qint64>> bytes = {};
    AttachmentStatus status = AttachmentStatus::queued;
    ServerAttachmentStatus serverStatus = ServerAttachmentStatus::uploaded;
    std::optional<QString> filePath = {};
    std::optional<QString> messageGuid = {};
    std::optional<QString> channelGuid = {};
    std::optional<QString> creatorId = {};
    std::optional<DateTime> createdAt = {};
    // Upload percentage reported by the service.
    std::optional<double> percentComplete = {};
    // Client-side id given at creation.
    std::optional<QString> clientId = {};
    std::optional<qint64> lengthInBytes = {};

    // The file name as display name, the file path, the link, the MIME type and the kind.
    AttachmentViewType viewType() const;
    bool filePathIsValid() const { return filePath && !filePath->isEmpty(); }
    // The tab of a conversation's attachments; none for GIF links and kinds that are not files
    // or links.
    std::optional<ConversationAttachmentCategory> conversationCategory() const;

    bool operator==(const Attachment&) const = default;

    // All eighteen keys, absent values as null.
    json::Json toJson() const;
    // "guid" and a known "type" are required; the two statuses read leniently (see the .cpp).
    static Result<Attachment> fromJson(const json::Json& value);
};

} // namespace ondrel

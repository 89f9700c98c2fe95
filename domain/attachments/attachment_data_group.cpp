#include "domain/attachments/attachment_data_group.h"

namespace ondrel {

std::optional<AttachmentMediaSize> AttachmentMediaSize::fromAttachment(const AttachmentData& a)
{
    if (!a.messageId) {
        return std::nullopt;
    }
    std::optional<double> width = a.fileInfo ? a.fileInfo->width : std::nullopt;
    std::optional<double> height = a.fileInfo ? a.fileInfo->height : std::nullopt;
    if (!width && a.previewInfo) {
        width = a.previewInfo->width;
    }
    if (!height && a.previewInfo) {
        height = a.previewInfo->height;
    }
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return AttachmentMediaSize{.attachmentId = a.attachmentId,
                               .serverId = a.serverId,
                               .messageId = a.messageId,
                               .width = *width,
                               .height = *height,
                               .createdAt = a.createdAt,
                               .isLocalUpload = a.uploadState.has_value()};
}

} // namespace ondrel

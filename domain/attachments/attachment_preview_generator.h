#pragma once

#include "domain/attachments/attachment_preview_storage.h"

namespace ondrel {

// Turns an attachment's source (its file, or its link's open-graph picture) into preview bytes.
// Never fails: a source that gives no preview answers none.
class AttachmentPreviewGeneratorBase
{
public:
    virtual ~AttachmentPreviewGeneratorBase() = default;

    virtual QCoro::Task<std::optional<AttachmentPreviewResult>>
    generate(AttachmentData attachment) = 0;
    // "oglink:<address>" for an open-graph link; "<bytes>:<mtime ms>" for an existing file; else
    // none.
    virtual std::optional<QString> sourceSignature(const AttachmentData& attachment) const = 0;
    // An open-graph link, or a file path that names an existing file.
    virtual bool hasReadableSource(const AttachmentData& attachment) const = 0;
    // The whole source file (not for links); none when it is missing or unreadable.
    virtual QCoro::Task<std::optional<QByteArray>> readSourceBytes(AttachmentData attachment) = 0;
};

} // namespace ondrel

#pragma once

#include "domain/attachments/attachment_data.h"
#include "domain/core/result.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Preview bytes made for one attachment, with what its stored preview info will say.
struct AttachmentPreviewResult
{
    QByteArray bytes = {};
    // "image/jpeg" or "image/gif".
    QString mimeType = {};
    // "jpg" or "gif".
    QString extension = {};
    double width = 0;
    double height = 0;
    AttachmentPreviewSource source = AttachmentPreviewSource::image;
    // The version of the source the preview was made from ("oglink:<address>", "<size>:<mtime>").
    std::optional<QString> sourceSignature = {};
};

// The preview files of attachments, one folder beside the app's attachment files. File-system
// failures of removing and reading are absorbed; only `save` reports one.
class AttachmentPreviewStorageBase
{
public:
    virtual ~AttachmentPreviewStorageBase() = default;

    // Writes the preview (replacing the attachment's older ones) and answers its ready info.
    virtual QCoro::Task<Result<AttachmentPreviewInfo>> save(AttachmentData attachment,
                                                            AttachmentPreviewResult result) = 0;
    // The attachment's preview info names a current-version file that is there.
    virtual QCoro::Task<bool> exists(AttachmentData attachment) = 0;
    // Removes every preview file of the attachment.
    virtual QCoro::Task<void> delete_(QString attachmentId) = 0;
    // Removes the folder with every preview in it.
    virtual QCoro::Task<void> clear() = 0;
    // The bytes of the attachment's ready preview; none when there is no such file.
    virtual QCoro::Task<std::optional<QByteArray>> read(AttachmentData attachment) = 0;
    // Bytes of the files in the folder.
    virtual QCoro::Task<qint64> totalSize() = 0;
};

} // namespace ondrel

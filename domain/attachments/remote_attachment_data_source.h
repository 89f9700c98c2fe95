#pragma once

#include "domain/attachments/attachment_data_parts.h"
#include "domain/core/result.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The attachment layer's three questions to the service. Every answer and every failure is a
// value; nothing is cached here.
class RemoteAttachmentDataSource
{
public:
    virtual ~RemoteAttachmentDataSource() = default;

    // The signed address to download the stored file `serverId` from.
    virtual QCoro::Task<Result<QString>> fetchPreSignedUrlToDownload(QString serverId) = 0;
    // The signed address to upload the new file `attachmentId` to.
    virtual QCoro::Task<Result<QString>>
    fetchPreSignedUrlToUpload(QString attachmentId, QString mimeType, QString idempotencyKey) = 0;
    // The link preview of a web address; neither a text that is no address nor one of the
    // product's own links is asked about.
    virtual QCoro::Task<Result<AttachmentLinkInfo>> fetchOpenGraphInfo(QString url) = 0;
};

} // namespace ondrel

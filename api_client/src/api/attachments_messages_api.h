#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/add_attachments.h"
#include "api_client/src/model/attachment.h"
#include "api_client/src/model/request_attachment.h"

namespace ondrel::api_client {

// Attachments of a message: adding them and updating one. Secured; made for one call.
class AttachmentsMessagesApi
{
public:
    explicit AttachmentsMessagesApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit AttachmentsMessagesApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The answer is text, which nobody reads; an empty answer is not a failure.
    QCoro::Task<ApiResult<QString>>
    messageControllerUpdateAttachment(const QString& messageguid, const QString& attachmentguid,
                                      const RequestAttachment& body) const;
    QCoro::Task<ApiResult<wire::List<Attachment>>>
    messageControllerAddAttachments(const QString& messageguid, const AddAttachments& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

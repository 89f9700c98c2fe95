#include "api_client/src/api/attachments_messages_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<QString>> AttachmentsMessagesApi::messageControllerUpdateAttachment(
    const QString& messageguid, const QString& attachmentguid, const RequestAttachment& body) const
{
    return callJsonOperation<QString>(
        m_frame,
        operationShape(
            "PUT", "/messages/{messageguid}/attachment/{attachmentguid}",
            {pathParam("messageguid", messageguid), pathParam("attachmentguid", attachmentguid)}),
        body);
}

QCoro::Task<ApiResult<wire::List<Attachment>>>
AttachmentsMessagesApi::messageControllerAddAttachments(const QString& messageguid,
                                                        const AddAttachments& body) const
{
    return callJsonOperation<wire::List<Attachment>>(
        m_frame,
        operationShape("POST", "/messages/{messageguid}/attachments",
                       {pathParam("messageguid", messageguid)}),
        body);
}

} // namespace ondrel::api_client

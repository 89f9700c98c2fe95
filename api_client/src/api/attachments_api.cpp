#include "api_client/src/api/attachments_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<wire::List<SignedUrlResponseV5>>>
AttachmentsApi::attachmentsControllerGetSignedUrlV5UploadV5(
    const CreateAttachmentUrlsV5& body) const
{
    return callJsonOperation<wire::List<SignedUrlResponseV5>>(
        m_frame, operationShape("POST", "/v5/attachments/upload/signedurl"), body);
}

} // namespace ondrel::api_client

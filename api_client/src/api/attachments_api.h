#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_attachment_urls_v5.h"
#include "api_client/src/model/signed_url_response_v5.h"

namespace ondrel::api_client {

// Signed upload URLs for attachment files. Secured; made for one call.
class AttachmentsApi
{
public:
    explicit AttachmentsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit AttachmentsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // One signed URL per requested file. The URLs carry a credential: never log them.
    QCoro::Task<ApiResult<wire::List<SignedUrlResponseV5>>>
    attachmentsControllerGetSignedUrlV5UploadV5(const CreateAttachmentUrlsV5& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

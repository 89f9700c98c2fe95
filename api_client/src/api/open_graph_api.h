#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/message_response.h"

namespace ondrel::api_client {

// The link-preview view of a message. The sign-in screen reads it before anyone has signed in,
// so the operation carries no credential scheme. Made for one call.
class OpenGraphApi
{
public:
    explicit OpenGraphApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit OpenGraphApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<MessageResponse>>
    opengraphControllerGetMessageInfo(const QString& messageGuid) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/public_channel_response.h"

namespace ondrel::api_client {

// The public view of a conversation, readable before sign-in: the operation carries no credential
// scheme. Made for one call.
class PublicApi
{
public:
    explicit PublicApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit PublicApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<PublicChannelResponse>>
    publicControllerGetChannel(const QString& channelguid) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

#include "api_client/src/api/public_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<PublicChannelResponse>>
PublicApi::publicControllerGetChannel(const QString& channelguid) const
{
    return callOperation<PublicChannelResponse>(
        m_frame, publicShape(operationShape("GET", "/public/channel/{channelguid}",
                                            {pathParam("channelguid", channelguid)})));
}

} // namespace ondrel::api_client

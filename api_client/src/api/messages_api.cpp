#include "api_client/src/api/messages_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<MessageV2>>
MessagesApi::messageControllerV3StartChannelMessageV3V3(const StartChannelMessage& body) const
{
    return callJsonOperation<MessageV2>(m_frame, operationShape("POST", "/v3/messages/start"),
                                        body);
}

} // namespace ondrel::api_client

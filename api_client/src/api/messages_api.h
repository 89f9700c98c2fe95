#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/start_channel_message.h"

namespace ondrel::api_client {

// Starting a streamed conversation message. Secured; made for one call. The facade refuses the
// start itself while the network circuit breaker is open.
class MessagesApi
{
public:
    explicit MessagesApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit MessagesApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<MessageV2>>
    messageControllerV3StartChannelMessageV3V3(const StartChannelMessage& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client

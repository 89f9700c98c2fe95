#include "second_api_client/operations/message_forward_operations.h"

#include "second_api_client/models/message_forward.h"

namespace ondrel::second_api_client {

MessageForwardOperations::MessageForwardOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<MessageForward>>
MessageForwardOperations::messageForwardsForwardIdGet(QString forwardId) const
{
    return callOn<MessageForward>(m_swagger, {"GET",
                                              QStringLiteral("/message-forwards/{forwardId}"),
                                              {pathArgument("forwardId", forwardId)}});
}

} // namespace ondrel::second_api_client

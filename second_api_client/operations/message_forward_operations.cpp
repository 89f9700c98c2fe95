#include "second_api_client/operations/message_forward_operations.h"

#include "second_api_client/models/message_forward.h"

namespace ondrel::second_api_client {

namespace {

// Holds the service for the length of the call, whoever else lets go of it meanwhile.
template <class T>
QCoro::Task<SwaggerResult<T>> callOn(std::shared_ptr<const Swagger> swagger,
                                     SwaggerOperation operation)
{
    QCoro::Task<SwaggerResult<T>> sending = swagger->call<T>(std::move(operation));
    co_return co_await std::move(sending);
}

} // namespace

MessageForwardOperations::MessageForwardOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<MessageForward>>
MessageForwardOperations::messageForwardsForwardIdGet(QString forwardId) const
{
    return callOn<MessageForward>(m_swagger, {"GET",
                                              QStringLiteral("/message-forwards/{forwardId}"),
                                              {{QStringLiteral("forwardId"), forwardId}}});
}

} // namespace ondrel::second_api_client

#include "second_api_client/operations/service_operations.h"

#include "second_api_client/models/client_log_dto.h"

namespace ondrel::second_api_client {

ServiceOperations::ServiceOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<wire::JsonValue>> ServiceOperations::healthGet() const
{
    return callOn<wire::JsonValue>(m_swagger, {"GET", QStringLiteral("/health")});
}

QCoro::Task<SwaggerResult<wire::JsonValue>>
ServiceOperations::logDebugPost(wire::List<ClientLogDto> body) const
{
    return callOn<wire::JsonValue>(
        m_swagger, {"POST", QStringLiteral("/log/debug"), {}, {}, TransferBody::of(body)});
}

} // namespace ondrel::second_api_client

#include "second_api_client/operations/link_operations.h"

#include "second_api_client/models/link_response_dto.h"

namespace ondrel::second_api_client {

LinkOperations::LinkOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<LinkResponseDto>> LinkOperations::linkNameGet(QString name) const
{
    return callOn<LinkResponseDto>(
        m_swagger, {"GET", QStringLiteral("/link/{name}"), {pathArgument("name", name)}});
}

QCoro::Task<SwaggerResult<LinkResponseDto>> LinkOperations::linkWorkspaceGuidGet(QString guid) const
{
    return callOn<LinkResponseDto>(
        m_swagger, {"GET", QStringLiteral("/link/workspace/{guid}"), {pathArgument("guid", guid)}});
}

} // namespace ondrel::second_api_client

#include "second_api_client/operations/link_operations.h"

#include "second_api_client/models/link_response_dto.h"

namespace ondrel::second_api_client {

namespace {

QCoro::Task<SwaggerResult<LinkResponseDto>> lookUp(std::shared_ptr<const Swagger> swagger,
                                                   SwaggerOperation operation)
{
    QCoro::Task<SwaggerResult<LinkResponseDto>> sending =
        swagger->call<LinkResponseDto>(std::move(operation));
    co_return co_await std::move(sending);
}

} // namespace

LinkOperations::LinkOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<LinkResponseDto>> LinkOperations::linkNameGet(QString name) const
{
    return lookUp(m_swagger,
                  {"GET", QStringLiteral("/link/{name}"), {{QStringLiteral("name"), name}}});
}

QCoro::Task<SwaggerResult<LinkResponseDto>> LinkOperations::linkWorkspaceGuidGet(QString guid) const
{
    return lookUp(
        m_swagger,
        {"GET", QStringLiteral("/link/workspace/{guid}"), {{QStringLiteral("guid"), guid}}});
}

} // namespace ondrel::second_api_client

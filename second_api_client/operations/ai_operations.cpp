#include "second_api_client/operations/ai_operations.h"

#include "second_api_client/models/ai_prompt.h"
#include "second_api_client/models/ai_response.h"
#include "second_api_client/models/create_ai_prompt.h"
#include "second_api_client/models/create_ai_response.h"

namespace ondrel::second_api_client {

AIOperations::AIOperations(std::shared_ptr<const Swagger> swagger) : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<wire::List<AIPrompt>>>
AIOperations::promptsGet(std::optional<PromptsGetOwnerType> ownerType,
                         std::optional<QString> workspaceId) const
{
    SwaggerQuery query;
    query.addEnum(QStringLiteral("owner_type"), ownerType)
        .addText(QStringLiteral("workspace_id"), std::move(workspaceId));
    return callOn<wire::List<AIPrompt>>(m_swagger,
                                        {"GET", QStringLiteral("/prompts"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<AIPrompt>> AIOperations::promptsPost(CreateAIPrompt body) const
{
    return callOn<AIPrompt>(m_swagger,
                            {"POST", QStringLiteral("/prompts"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<wire::JsonValue>> AIOperations::promptsIdDelete(QString id) const
{
    return callOn<wire::JsonValue>(
        m_swagger, {"DELETE", QStringLiteral("/prompts/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<AIResponse>> AIOperations::responsesPost(CreateAIResponse body) const
{
    return callOn<AIResponse>(
        m_swagger, {"POST", QStringLiteral("/responses"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<AIResponse>> AIOperations::responsesIdGet(QString id) const
{
    return callOn<AIResponse>(m_swagger,
                              {"GET", QStringLiteral("/responses/{id}"), {pathArgument("id", id)}});
}

} // namespace ondrel::second_api_client

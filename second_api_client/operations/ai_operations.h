#pragma once

#include "second_api_client/models/prompts_get_owner_type.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AIPrompt;
class AIResponse;
class CreateAIPrompt;
class CreateAIResponse;

// The second client's AI operations: the prompt list, creating and deleting a prompt, running a
// prompt over messages and reading one stored result. The response history is read by the
// facade itself (it mends null entries before decoding). Path values fill one segment each ("",
// "." and ".." are refused before sending). A call keeps the service alive until it ends.
class AIOperations
{
public:
    explicit AIOperations(std::shared_ptr<const Swagger> swagger);

    // GET /prompts?owner_type&workspace_id
    QCoro::Task<SwaggerResult<wire::List<AIPrompt>>>
    promptsGet(std::optional<PromptsGetOwnerType> ownerType = std::nullopt,
               std::optional<QString> workspaceId = std::nullopt) const;
    // POST /prompts
    QCoro::Task<SwaggerResult<AIPrompt>> promptsPost(CreateAIPrompt body) const;
    // DELETE /prompts/{id}; the answer is not decoded (callers read the status).
    QCoro::Task<SwaggerResult<wire::JsonValue>> promptsIdDelete(QString id) const;
    // POST /responses
    QCoro::Task<SwaggerResult<AIResponse>> responsesPost(CreateAIResponse body) const;
    // GET /responses/{id}
    QCoro::Task<SwaggerResult<AIResponse>> responsesIdGet(QString id) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client

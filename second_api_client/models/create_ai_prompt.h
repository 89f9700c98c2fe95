#pragma once

#include "second_api_client/models/create_ai_prompt_owner_type.h"
#include "second_api_client/models/create_ai_prompt_response_format.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body of prompt creation.
#define ONDREL_TRANSFER_FIELDS_CreateAIPrompt(F)                                                   \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, prompt, "prompt", required)                                                         \
    F(QString, name, "name", required)                                                             \
    F(QString, description, "description", optional)                                               \
    F(QString, formatInstructions, "format_instructions", optional)                                \
    F(CreateAIPromptResponseFormat, responseFormat, "response_format", always)                     \
    F(CreateAIPromptOwnerType, ownerType, "owner_type", always)
ONDREL_TRANSFER_OBJECT(CreateAIPrompt)

} // namespace ondrel::second_api_client

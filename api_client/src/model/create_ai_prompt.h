#pragma once

#include "api_client/src/model/ai_prompt_owner_type.h"
#include "api_client/src/model/response_format.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new AI prompt; unlike the prompt itself, it needs its response format.
#define ONDREL_WIRE_FIELDS_CreateAIPrompt(F)                                                       \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, prompt, "prompt", required)                                                         \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, description, "description", optional)                                               \
    F(QString, formatInstructions, "format_instructions", optional)                                \
    F(ResponseFormat, responseFormat, "response_format", required)                                 \
    F(AIPromptOwnerType, ownerType, "owner_type", required)
ONDREL_WIRE_RECORD(CreateAIPrompt)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/ai_prompt_owner_type.h"
#include "api_client/src/model/response_format.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A named instruction text that the AI features run over messages, with the group and place it is
// shown in.
#define ONDREL_WIRE_FIELDS_AIPrompt(F)                                                             \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, prompt, "prompt", required)                                                         \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, description, "description", optional)                                               \
    F(QString, formatInstructions, "format_instructions", optional)                                \
    F(ResponseFormat, responseFormat, "response_format", optional)                                 \
    F(AIPromptOwnerType, ownerType, "owner_type", required)                                        \
    F(wire::Number, categoryNumber, "category_number", optional)                                   \
    F(wire::Number, orderInCategory, "order_in_category", optional)
ONDREL_WIRE_RECORD(AIPrompt)

} // namespace ondrel::api_client

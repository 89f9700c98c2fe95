#pragma once

#include "second_api_client/models/ai_prompt_owner_type.h"
#include "second_api_client/models/ai_prompt_response_format.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A prompt that can be run over messages, as the service stores it.
#define ONDREL_TRANSFER_FIELDS_AIPrompt(F)                                                         \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, prompt, "prompt", required)                                                         \
    F(QString, name, "name", required)                                                             \
    F(QString, description, "description", optional)                                               \
    F(QString, formatInstructions, "format_instructions", optional)                                \
    F(AIPromptResponseFormat, responseFormat, "response_format", always)                           \
    F(AIPromptOwnerType, ownerType, "owner_type", always)                                          \
    F(double, categoryNumber, "category_number", optional)                                         \
    F(double, orderInCategory, "order_in_category", optional)
ONDREL_TRANSFER_OBJECT(AIPrompt)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/response_format.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// New values for an AI prompt; nothing is required, and the workspace comes last.
#define ONDREL_WIRE_FIELDS_UpdateAIPrompt(F)                                                       \
    F(QString, prompt, "prompt", optional)                                                         \
    F(QString, nameValue, "name", optional)                                                        \
    F(QString, description, "description", optional)                                               \
    F(QString, formatInstructions, "format_instructions", optional)                                \
    F(ResponseFormat, responseFormat, "response_format", optional)                                 \
    F(QString, workspaceId, "workspace_id", optional)
ONDREL_WIRE_RECORD(UpdateAIPrompt)

} // namespace ondrel::api_client

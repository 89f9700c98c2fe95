#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for an AI response to a prompt run over messages.
#define ONDREL_WIRE_FIELDS_CreateAIResponse(F)                                                     \
    F(QString, promptId, "prompt_id", required)                                                    \
    F(wire::List<QString>, messageIds, "message_ids", always)                                      \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, language, "language", optional)                                                     \
    F(bool, ignoreExistingResponse, "ignore_existing_response", optional)
ONDREL_WIRE_RECORD(CreateAIResponse)

} // namespace ondrel::api_client

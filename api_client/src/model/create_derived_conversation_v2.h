#pragma once

#include "api_client/src/model/create_ai_response.h"
#include "api_client/src/model/dervied_conversation_source.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new conversation derived from typed sources (an AI chat), optionally with an AI response.
#define ONDREL_WIRE_FIELDS_CreateDerivedConversationV2(F)                                          \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, description, "description", optional)                                               \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, textColor, "text_color", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(wire::List<DerviedConversationSource>, sources, "sources", always)                           \
    F(CreateAIResponse, aiResponse, "ai_response", optional)
ONDREL_WIRE_RECORD(CreateDerivedConversationV2)

} // namespace ondrel::api_client

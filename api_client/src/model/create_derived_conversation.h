#pragma once

#include "api_client/src/model/create_ai_response.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new conversation derived from existing conversations, optionally with an AI response.
#define ONDREL_WIRE_FIELDS_CreateDerivedConversation(F)                                            \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, description, "description", optional)                                               \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, textColor, "text_color", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(wire::List<QString>, sourceChannelIds, "source_channel_ids", always)                         \
    F(CreateAIResponse, aiResponse, "ai_response", optional)
ONDREL_WIRE_RECORD(CreateDerivedConversation)

} // namespace ondrel::api_client

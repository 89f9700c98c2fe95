#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a message or conversation attachment; the last four are references to other records.
#define ONDREL_WIRE_VALUES_AttachmentType(V)                                                       \
    V(link, "link")                                                                                \
    V(file, "file")                                                                                \
    V(location, "location")                                                                        \
    V(aiResponseId, "ai-response-id")                                                              \
    V(aiPromptId, "ai-prompt-id")                                                                  \
    V(actionItemId, "action-item-id")                                                              \
    V(askId, "ask-id")
ONDREL_WIRE_ENUM(AttachmentType)

} // namespace ondrel::api_client

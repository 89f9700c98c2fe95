#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What a welcome message being started carries.
#define ONDREL_TRANSFER_VALUES_StartWelcomeMessageKind(V)                                          \
    V(audio, "audio")                                                                              \
    V(text, "text")                                                                                \
    V(attachment, "attachment")                                                                    \
    V(actionItem, "action-item")                                                                   \
    V(aiPrompt, "ai-prompt")                                                                       \
    V(aiResponse, "ai-response")
ONDREL_TRANSFER_ENUM(StartWelcomeMessageKind)

} // namespace ondrel::second_api_client

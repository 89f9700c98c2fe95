#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What a message into a playlist being started carries.
#define ONDREL_TRANSFER_VALUES_StartLabeledMessageKind(V)                                          \
    V(audio, "audio")                                                                              \
    V(text, "text")                                                                                \
    V(attachment, "attachment")                                                                    \
    V(actionItem, "action-item")                                                                   \
    V(aiPrompt, "ai-prompt")                                                                       \
    V(aiResponse, "ai-response")
ONDREL_TRANSFER_ENUM(StartLabeledMessageKind)

} // namespace ondrel::second_api_client

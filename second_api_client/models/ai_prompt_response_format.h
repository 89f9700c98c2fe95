#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The form a prompt's result takes.
#define ONDREL_TRANSFER_VALUES_AIPromptResponseFormat(V)                                           \
    V(text, "text")                                                                                \
    V(json, "json")
ONDREL_TRANSFER_ENUM(AIPromptResponseFormat)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who owns a new prompt.
#define ONDREL_TRANSFER_VALUES_CreateAIPromptOwnerType(V)                                          \
    V(user, "user")                                                                                \
    V(workspace, "workspace")                                                                      \
    V(system, "system")
ONDREL_TRANSFER_ENUM(CreateAIPromptOwnerType)

} // namespace ondrel::second_api_client

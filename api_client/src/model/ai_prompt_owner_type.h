#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who owns an AI prompt.
#define ONDREL_WIRE_VALUES_AIPromptOwnerType(V)                                                    \
    V(user, "user")                                                                                \
    V(workspace, "workspace")                                                                      \
    V(system, "system")
ONDREL_WIRE_ENUM(AIPromptOwnerType)

} // namespace ondrel::api_client

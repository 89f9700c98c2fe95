#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who put an ask: an agent or a user.
#define ONDREL_WIRE_VALUES_AskCreatorKind(V)                                                       \
    V(agent, "agent")                                                                              \
    V(user, "user")
ONDREL_WIRE_ENUM(AskCreatorKind)

} // namespace ondrel::api_client

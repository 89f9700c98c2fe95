#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Tells a human user from a bot and an agent.
#define ONDREL_WIRE_VALUES_UserType(V)                                                             \
    V(user, "user")                                                                                \
    V(bot, "bot")                                                                                  \
    V(agent, "agent")
ONDREL_WIRE_ENUM(UserType)

} // namespace ondrel::api_client

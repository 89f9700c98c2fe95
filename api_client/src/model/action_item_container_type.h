#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where an action item lives.
#define ONDREL_WIRE_VALUES_ActionItemContainerType(V)                                              \
    V(channel, "channel")                                                                          \
    V(folder, "folder")                                                                            \
    V(home, "home")
ONDREL_WIRE_ENUM(ActionItemContainerType)

} // namespace ondrel::api_client

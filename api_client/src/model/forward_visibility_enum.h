#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where a forward of a message can be seen.
#define ONDREL_WIRE_VALUES_ForwardVisibilityEnum(V)                                                \
    V(channel, "channel")                                                                          \
    V(public_, "public")
ONDREL_WIRE_ENUM(ForwardVisibilityEnum)

} // namespace ondrel::api_client

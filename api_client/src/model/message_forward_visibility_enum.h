#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where a message forward is visible.
#define ONDREL_WIRE_VALUES_MessageForwardVisibilityEnum(V)                                         \
    V(channel, "channel")                                                                          \
    V(public_, "public")
ONDREL_WIRE_ENUM(MessageForwardVisibilityEnum)

} // namespace ondrel::api_client

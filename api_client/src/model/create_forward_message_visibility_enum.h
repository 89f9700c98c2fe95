#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where a requested forward is to be seen.
#define ONDREL_WIRE_VALUES_CreateForwardMessageVisibilityEnum(V)                                   \
    V(channel, "channel")                                                                          \
    V(public_, "public")
ONDREL_WIRE_ENUM(CreateForwardMessageVisibilityEnum)

} // namespace ondrel::api_client

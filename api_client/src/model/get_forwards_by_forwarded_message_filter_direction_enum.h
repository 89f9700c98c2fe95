#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of forwards.
#define ONDREL_WIRE_VALUES_GetForwardsByForwardedMessageFilterDirectionEnum(V)                     \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(GetForwardsByForwardedMessageFilterDirectionEnum)

} // namespace ondrel::api_client

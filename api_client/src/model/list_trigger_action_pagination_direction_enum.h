#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of trigger actions.
#define ONDREL_WIRE_VALUES_ListTriggerActionPaginationDirectionEnum(V)                             \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(ListTriggerActionPaginationDirectionEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of agent accounts.
#define ONDREL_WIRE_VALUES_ListAgentAccountsPaginationDirectionEnum(V)                             \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(ListAgentAccountsPaginationDirectionEnum)

} // namespace ondrel::api_client

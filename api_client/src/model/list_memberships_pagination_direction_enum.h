#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of memberships.
#define ONDREL_WIRE_VALUES_ListMembershipsPaginationDirectionEnum(V)                               \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(ListMembershipsPaginationDirectionEnum)

} // namespace ondrel::api_client

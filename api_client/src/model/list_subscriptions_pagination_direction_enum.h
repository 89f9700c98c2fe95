#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a page of webhook subscriptions.
#define ONDREL_WIRE_VALUES_ListSubscriptionsPaginationDirectionEnum(V)                             \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_WIRE_ENUM(ListSubscriptionsPaginationDirectionEnum)

} // namespace ondrel::api_client

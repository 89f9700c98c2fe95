#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The comparison of a webhook filter.
#define ONDREL_WIRE_VALUES_SubscriptionFilterOperator_Enum(V)                                      \
    V(eq, "eq")                                                                                    \
    V(ne, "ne")                                                                                    \
    V(in_, "in")
ONDREL_WIRE_ENUM(SubscriptionFilterOperator_Enum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Which memberships a listing returns.
#define ONDREL_WIRE_VALUES_MembershipTypeFilter(V)                                                 \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")                                                                          \
    V(both, "both")
ONDREL_WIRE_ENUM(MembershipTypeFilter)

} // namespace ondrel::api_client

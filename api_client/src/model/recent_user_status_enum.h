#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user's membership state in a recent workspace.
#define ONDREL_WIRE_VALUES_RecentUserStatusEnum(V)                                                 \
    V(active, "active")                                                                            \
    V(userLeft, "user_left")                                                                       \
    V(removedFromChannel, "removed_from_channel")                                                  \
    V(removedFromWorkspace, "removed_from_workspace")
ONDREL_WIRE_ENUM(RecentUserStatusEnum)

} // namespace ondrel::api_client

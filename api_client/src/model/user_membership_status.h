#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A member's standing in a conversation or workspace.
#define ONDREL_WIRE_VALUES_UserMembershipStatus(V)                                                 \
    V(active, "active")                                                                            \
    V(userLeft, "user_left")                                                                       \
    V(removedFromChannel, "removed_from_channel")                                                  \
    V(removedFromWorkspace, "removed_from_workspace")
ONDREL_WIRE_ENUM(UserMembershipStatus)

} // namespace ondrel::api_client

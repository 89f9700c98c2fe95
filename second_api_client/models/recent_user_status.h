#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a member of a recently changed workspace is still in it, and how they left.
#define ONDREL_TRANSFER_VALUES_RecentUserStatus(V)                                                 \
    V(active, "active")                                                                            \
    V(userLeft, "user_left")                                                                       \
    V(removedFromChannel, "removed_from_channel")                                                  \
    V(removedFromWorkspace, "removed_from_workspace")
ONDREL_TRANSFER_ENUM(RecentUserStatus)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The direction of the recently changed workspaces from the given time.
#define ONDREL_TRANSFER_VALUES_WorkspacesRecentGetDirection(V)                                     \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(WorkspacesRecentGetDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a member is still in a conversation, and if not, why.
#define ONDREL_TRANSFER_VALUES_ChannelCollaboratorStatus(V)                                        \
    V(active, "active")                                                                            \
    V(userLeft, "user_left")                                                                       \
    V(removedFromChannel, "removed_from_channel")                                                  \
    V(removedFromWorkspace, "removed_from_workspace")
ONDREL_TRANSFER_ENUM(ChannelCollaboratorStatus)

} // namespace ondrel::second_api_client

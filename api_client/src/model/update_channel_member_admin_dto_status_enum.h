#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The membership status to set; snake-case wire texts.
#define ONDREL_WIRE_VALUES_UpdateChannelMemberAdminDtoStatusEnum(V)                                \
    V(active, "active")                                                                            \
    V(userLeft, "user_left")                                                                       \
    V(removedFromChannel, "removed_from_channel")                                                  \
    V(removedFromWorkspace, "removed_from_workspace")
ONDREL_WIRE_ENUM(UpdateChannelMemberAdminDtoStatusEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of the identities listed in one entry of a share link's access list.
#define ONDREL_WIRE_VALUES_SpecifiedAccessTypeEnum(V)                                              \
    V(channel, "channel")                                                                          \
    V(workspace, "workspace")                                                                      \
    V(workspaceGroup, "workspace_group")                                                           \
    V(user, "user")
ONDREL_WIRE_ENUM(SpecifiedAccessTypeEnum)

} // namespace ondrel::api_client

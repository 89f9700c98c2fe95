#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A member to take out of a workspace. The same keys as SetWorkspaceOwnerDto, but never equal to
// it.
#define ONDREL_WIRE_FIELDS_RemoveWorkspaceUserDto(F)                                               \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, userGuid, "user_guid", required)
ONDREL_WIRE_RECORD(RemoveWorkspaceUserDto)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The user to hand a workspace to. The same keys as RemoveWorkspaceUserDto, but never equal to it.
#define ONDREL_WIRE_FIELDS_SetWorkspaceOwnerDto(F)                                                 \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, userGuid, "user_guid", required)
ONDREL_WIRE_RECORD(SetWorkspaceOwnerDto)

} // namespace ondrel::api_client

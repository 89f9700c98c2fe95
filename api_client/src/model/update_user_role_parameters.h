#pragma once

#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The role of one member of one workspace.
#define ONDREL_WIRE_FIELDS_UpdateUserRoleParameters(F)                                             \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, userId, "user_id", required)                                                        \
    F(Role, role, "role", required)
ONDREL_WIRE_RECORD(UpdateUserRoleParameters)

} // namespace ondrel::api_client

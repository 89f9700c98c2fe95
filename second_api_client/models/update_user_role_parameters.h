#pragma once

#include "second_api_client/models/update_user_role_parameters_role.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Gives a member of a workspace a new role. Sent only.
#define ONDREL_TRANSFER_FIELDS_UpdateUserRoleParameters(F)                                         \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, userId, "user_id", required)                                                        \
    F(UpdateUserRoleParametersRole, role, "role", always)
ONDREL_TRANSFER_OBJECT(UpdateUserRoleParameters)

} // namespace ondrel::second_api_client

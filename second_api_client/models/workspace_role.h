#pragma once

#include "second_api_client/models/workspace_role_role.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One workspace membership of a contact.
#define ONDREL_TRANSFER_FIELDS_WorkspaceRole(F)                                                    \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(WorkspaceRoleRole, role, "role", always)                                                     \
    F(DateTime, joinedAt, "joined_at", optional)                                                   \
    F(double, sortOrder, "sort_order", optional)
ONDREL_TRANSFER_OBJECT(WorkspaceRole)

} // namespace ondrel::second_api_client

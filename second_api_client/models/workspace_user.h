#pragma once

#include "second_api_client/models/workspace_user_role.h"
#include "second_api_client/models/workspace_user_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One member of a workspace (`WorkspaceV2`).
#define ONDREL_TRANSFER_FIELDS_WorkspaceUser(F)                                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(WorkspaceUserRole, role, "role", always)                                                     \
    F(DateTime, statusChangedAt, "status_changed_at", required)                                    \
    F(WorkspaceUserStatus, status, "status", always)
ONDREL_TRANSFER_OBJECT(WorkspaceUser)

} // namespace ondrel::second_api_client

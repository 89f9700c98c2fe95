#pragma once

#include "api_client/src/model/role.h"
#include "api_client/src/model/user_membership_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One user's membership of one workspace.
#define ONDREL_WIRE_FIELDS_WorkspaceMembershipModel(F)                                             \
    F(QString, id, "id", required)                                                                 \
    F(QString, userId, "user_id", required)                                                        \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(Role, role, "role", required)                                                                \
    F(UserMembershipStatus, status, "status", required)                                            \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(DateTime, statusChangedAt, "status_changed_at", optional)
ONDREL_WIRE_RECORD(WorkspaceMembershipModel)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/role.h"
#include "api_client/src/model/user_membership_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One member of a workspace with the member's role and membership status.
#define ONDREL_WIRE_FIELDS_WorkspaceUser(F)                                                        \
    F(QString, userId, "user_id", required)                                                        \
    F(Role, role, "role", required)                                                                \
    F(DateTime, statusChangedAt, "status_changed_at", required)                                    \
    F(UserMembershipStatus, status, "status", required)
ONDREL_WIRE_RECORD(WorkspaceUser)

} // namespace ondrel::api_client

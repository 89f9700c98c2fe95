#pragma once

#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A person's role in one workspace, with when the person joined and the workspace's sort position.
#define ONDREL_WIRE_FIELDS_WorkspaceRole(F)                                                        \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(Role, role, "role", required)                                                                \
    F(DateTime, joinedAt, "joined_at", optional)                                                   \
    F(wire::Number, sortOrder, "sort_order", optional)
ONDREL_WIRE_RECORD(WorkspaceRole)

} // namespace ondrel::api_client

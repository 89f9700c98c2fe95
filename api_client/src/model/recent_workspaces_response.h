#pragma once

#include "api_client/src/model/recent_workspaces.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The ids of all the user's workspaces and the workspaces changed since a time.
#define ONDREL_WIRE_FIELDS_RecentWorkspacesResponse(F)                                             \
    F(wire::List<QString>, userWorkspaceIds, "user_workspace_ids", always)                         \
    F(wire::List<RecentWorkspaces>, recentWorkspaceChanges, "recent_workspace_changes", always)
ONDREL_WIRE_RECORD(RecentWorkspacesResponse)

} // namespace ondrel::api_client

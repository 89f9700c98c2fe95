#pragma once

#include "second_api_client/models/recent_workspaces.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The user's workspaces now, and those changed since the time asked about.
#define ONDREL_TRANSFER_FIELDS_RecentWorkspacesResponse(F)                                         \
    F(transfer::List<QString>, userWorkspaceIds, "user_workspace_ids", always)                     \
    F(transfer::List<RecentWorkspaces>, recentWorkspaceChanges, "recent_workspace_changes", always)
ONDREL_TRANSFER_OBJECT(RecentWorkspacesResponse)

} // namespace ondrel::second_api_client

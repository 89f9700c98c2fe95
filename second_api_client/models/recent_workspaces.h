#pragma once

#include "second_api_client/models/recent_user.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One recently changed workspace; `deletedAtTs` (milliseconds since 1970 UTC) once it is gone.
#define ONDREL_TRANSFER_FIELDS_RecentWorkspaces(F)                                                 \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(double, lastUpdatedTs, "last_updated_ts", required)                                          \
    F(double, deletedAtTs, "deleted_at_ts", optional)                                              \
    F(transfer::List<RecentUser>, users, "users", always)
ONDREL_TRANSFER_OBJECT(RecentWorkspaces)

} // namespace ondrel::second_api_client

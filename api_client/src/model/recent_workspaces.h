#pragma once

#include "api_client/src/model/recent_user.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One workspace that changed recently; the times are numbers kept as received, and the deletion
// time, present only for a deleted workspace, may never be null.
#define ONDREL_WIRE_FIELDS_RecentWorkspaces(F)                                                     \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(wire::Number, deletedAtTs, "deleted_at_ts", optional)                                        \
    F(wire::List<RecentUser>, users, "users", always)
ONDREL_WIRE_RECORD(RecentWorkspaces)

} // namespace ondrel::api_client

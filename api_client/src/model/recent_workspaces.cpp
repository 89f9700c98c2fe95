#include "api_client/src/model/recent_workspaces.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RecentWorkspaces)
ONDREL_WIRE_NEVER_NULL(RecentWorkspaces, "deletedAtTs");
} // namespace ondrel::api_client

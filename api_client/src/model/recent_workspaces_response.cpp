#include "api_client/src/model/recent_workspaces_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RecentWorkspacesResponse)
} // namespace ondrel::api_client

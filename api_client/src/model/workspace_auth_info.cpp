#include "api_client/src/model/workspace_auth_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceAuthInfo)
} // namespace ondrel::api_client

#include "api_client/src/model/workspace_role.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceRole)
} // namespace ondrel::api_client

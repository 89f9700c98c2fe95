#include "api_client/src/model/workspace_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceUser)
} // namespace ondrel::api_client

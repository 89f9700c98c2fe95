#include "api_client/src/model/workspace_invite_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceInviteResponse)
} // namespace ondrel::api_client

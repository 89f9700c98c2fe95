#include "api_client/src/model/create_workspace_invite_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateWorkspaceInviteRequest)
} // namespace ondrel::api_client

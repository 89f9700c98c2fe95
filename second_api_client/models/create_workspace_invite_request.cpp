#include "second_api_client/models/create_workspace_invite_request.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateWorkspaceInviteRequest)
}

#include "second_api_client/models/workspace_invitation_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(WorkspaceInvitationMode)
}

#include "second_api_client/models/workspace_user_role.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(WorkspaceUserRole)
}

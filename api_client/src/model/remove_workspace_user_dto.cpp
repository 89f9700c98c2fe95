#include "api_client/src/model/remove_workspace_user_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RemoveWorkspaceUserDto)
} // namespace ondrel::api_client

#include "api_client/src/model/set_workspace_owner_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SetWorkspaceOwnerDto)
} // namespace ondrel::api_client

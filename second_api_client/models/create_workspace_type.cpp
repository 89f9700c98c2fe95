#include "second_api_client/models/create_workspace_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(CreateWorkspaceType)
}

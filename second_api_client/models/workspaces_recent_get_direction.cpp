#include "second_api_client/models/workspaces_recent_get_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(WorkspacesRecentGetDirection)
}

#include "api_client/src/model/workspace_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(WorkspaceType)
} // namespace ondrel::api_client

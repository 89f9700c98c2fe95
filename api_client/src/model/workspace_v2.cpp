#include "api_client/src/model/workspace_v2.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceV2)
} // namespace ondrel::api_client

#include "api_client/src/model/workspace_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceResponse)
} // namespace ondrel::api_client

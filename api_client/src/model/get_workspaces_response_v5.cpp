#include "api_client/src/model/get_workspaces_response_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetWorkspacesResponseV5)
} // namespace ondrel::api_client

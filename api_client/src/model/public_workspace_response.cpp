#include "api_client/src/model/public_workspace_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PublicWorkspaceResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/suggested_workspaces_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SuggestedWorkspacesResponse)
} // namespace ondrel::api_client

#include "api_client/src/model/workspace_search_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceSearchParameters)
} // namespace ondrel::api_client

#include "api_client/src/model/workspaces_filters_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspacesFiltersV5)
} // namespace ondrel::api_client

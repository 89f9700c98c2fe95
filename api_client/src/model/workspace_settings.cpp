#include "api_client/src/model/workspace_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceSettings)
} // namespace ondrel::api_client

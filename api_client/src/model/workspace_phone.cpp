#include "api_client/src/model/workspace_phone.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspacePhone)
} // namespace ondrel::api_client

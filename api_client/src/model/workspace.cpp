#include "api_client/src/model/workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Workspace)
} // namespace ondrel::api_client

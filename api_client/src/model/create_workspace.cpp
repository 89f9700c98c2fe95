#include "api_client/src/model/create_workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateWorkspace)
} // namespace ondrel::api_client

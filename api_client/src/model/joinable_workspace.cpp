#include "api_client/src/model/joinable_workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(JoinableWorkspace)
} // namespace ondrel::api_client

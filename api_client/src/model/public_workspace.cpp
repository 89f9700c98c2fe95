#include "api_client/src/model/public_workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PublicWorkspace)
} // namespace ondrel::api_client

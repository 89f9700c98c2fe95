#include "api_client/src/model/workspace_phone_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspacePhoneV5)
} // namespace ondrel::api_client

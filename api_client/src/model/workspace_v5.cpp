#include "api_client/src/model/workspace_v5.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceV5)
ONDREL_WIRE_NEVER_NULL(WorkspaceV5, "domainReferralMode");
} // namespace ondrel::api_client

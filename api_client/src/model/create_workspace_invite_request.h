#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates an invitation to a workspace.
#define ONDREL_WIRE_FIELDS_CreateWorkspaceInviteRequest(F)                                         \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(wire::Number, useCount, "use_count", required)                                               \
    F(wire::Number, expiresInSeconds, "expires_in_seconds", required)
ONDREL_WIRE_RECORD(CreateWorkspaceInviteRequest)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/open_graph_workspace_invite.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An answer carrying the preview of a workspace invitation link.
#define ONDREL_WIRE_FIELDS_WorkspaceInviteResponse(F)                                              \
    F(bool, success, "success", required)                                                          \
    F(OpenGraphWorkspaceInvite, data, "data", required)
ONDREL_WIRE_RECORD(WorkspaceInviteResponse)

} // namespace ondrel::api_client

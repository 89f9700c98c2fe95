#pragma once

#include "api_client/src/model/creatable_workspace.h"
#include "api_client/src/model/joinable_workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The workspaces suggested to the user: those to join and the domains to create one for, under
// camel-case keys.
#define ONDREL_WIRE_FIELDS_SuggestedWorkspacesResponse(F)                                          \
    F(wire::List<JoinableWorkspace>, joinableWorkspaces, "joinableWorkspaces", always)             \
    F(wire::List<CreatableWorkspace>, creatableWorkspaces, "creatableWorkspaces", always)
ONDREL_WIRE_RECORD(SuggestedWorkspacesResponse)

} // namespace ondrel::api_client

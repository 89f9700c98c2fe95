#pragma once

#include "api_client/src/model/public_workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of the public-workspaces lookup: the cards in the service's order.
#define ONDREL_WIRE_FIELDS_PublicWorkspaceResponse(F)                                              \
    F(wire::List<PublicWorkspace>, workspaces, "workspaces", always)
ONDREL_WIRE_RECORD(PublicWorkspaceResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of the public-workspaces lookup: the ids of the workspaces wanted.
#define ONDREL_WIRE_FIELDS_WorkspaceSearchParameters(F)                                            \
    F(wire::List<QString>, workspaceIds, "workspace_ids", always)
ONDREL_WIRE_RECORD(WorkspaceSearchParameters)

} // namespace ondrel::api_client

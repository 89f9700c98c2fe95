#pragma once

#include "api_client/src/model/open_graph_workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A success flag around a workspace's Open Graph preview.
#define ONDREL_WIRE_FIELDS_WorkspaceResponse(F)                                                    \
    F(bool, success, "success", required)                                                          \
    F(OpenGraphWorkspace, data, "data", required)
ONDREL_WIRE_RECORD(WorkspaceResponse)

} // namespace ondrel::api_client

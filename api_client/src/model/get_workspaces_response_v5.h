#pragma once

#include "api_client/src/model/workspace_v5.h"
#include "api_client/src/model/workspaces_filters_v5.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the cursor-paged workspace listing; the cursor is passed on as text and never
// interpreted.
#define ONDREL_WIRE_FIELDS_GetWorkspacesResponseV5(F)                                              \
    F(wire::List<WorkspaceV5>, results, "results", always)                                         \
    F(QString, nextCursor, "next_cursor", optional)                                                \
    F(bool, hasMore, "has_more", required)                                                         \
    F(wire::Number, total, "total", optional)                                                      \
    F(WorkspacesFiltersV5, filters, "filters", required)
ONDREL_WIRE_RECORD(GetWorkspacesResponseV5)

} // namespace ondrel::api_client

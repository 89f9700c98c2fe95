#pragma once

#include "api_client/src/model/direction.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/workspace_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The filters a page of the workspace listing was made with, as the service echoes them. "date" is
// plain text, not a date-time.
#define ONDREL_WIRE_FIELDS_WorkspacesFiltersV5(F)                                                  \
    F(Direction, direction, "direction", required)                                                 \
    F(wire::Number, limit, "limit", required)                                                      \
    F(QString, date, "date", optional)                                                             \
    F(QString, startingAfter, "starting_after", optional)                                          \
    F(QString, endingBefore, "ending_before", optional)                                            \
    F(wire::List<Role>, roles, "roles", optional)                                                  \
    F(wire::List<WorkspaceType>, types, "types", optional)
ONDREL_WIRE_RECORD(WorkspacesFiltersV5)

} // namespace ondrel::api_client

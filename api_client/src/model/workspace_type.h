#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a workspace.
#define ONDREL_WIRE_VALUES_WorkspaceType(V)                                                        \
    V(standard, "standard")                                                                        \
    V(webcontact, "webcontact")                                                                    \
    V(personallink, "personallink")
ONDREL_WIRE_ENUM(WorkspaceType)

} // namespace ondrel::api_client

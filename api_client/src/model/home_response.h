#pragma once

#include "api_client/src/model/workspace.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The home answer with the user's workspaces; "usedAccessToken" is camel case on the wire.
#define ONDREL_WIRE_FIELDS_HomeResponse(F)                                                         \
    F(bool, success, "success", required)                                                          \
    F(wire::List<Workspace>, workspaces, "workspaces", always)                                     \
    F(bool, usedAccessToken, "usedAccessToken", required)
ONDREL_WIRE_RECORD(HomeResponse)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The workspace roles that must sign in through single sign-on.
#define ONDREL_WIRE_FIELDS_SsoRequiredRolesResponse(F)                                             \
    F(wire::List<Role>, results, "results", always)
ONDREL_WIRE_RECORD(SsoRequiredRolesResponse)

} // namespace ondrel::api_client

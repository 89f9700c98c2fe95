#pragma once

#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The whole set of workspace roles that must sign in through single sign-on.
#define ONDREL_WIRE_FIELDS_UpdateSsoRequiredRoles(F) F(wire::List<Role>, roles, "roles", always)
ONDREL_WIRE_RECORD(UpdateSsoRequiredRoles)

} // namespace ondrel::api_client

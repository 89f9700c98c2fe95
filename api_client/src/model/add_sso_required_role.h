#pragma once

#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A workspace role whose members must sign in through single sign-on.
#define ONDREL_WIRE_FIELDS_AddSsoRequiredRole(F) F(Role, role, "role", required)
ONDREL_WIRE_RECORD(AddSsoRequiredRole)

} // namespace ondrel::api_client

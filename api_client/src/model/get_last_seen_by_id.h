#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The ids of the users whose last-seen times are asked for.
#define ONDREL_WIRE_FIELDS_GetLastSeenById(F) F(wire::List<QString>, userIds, "user_ids", always)
ONDREL_WIRE_RECORD(GetLastSeenById)

} // namespace ondrel::api_client

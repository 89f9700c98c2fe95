#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether the recipients of a message have caught up with it (version-2 message, heard status).
#define ONDREL_WIRE_VALUES_CaughtUpStatus(V) V(all, "all") V(some, "some") V(none, "none")
ONDREL_WIRE_ENUM(CaughtUpStatus)

} // namespace ondrel::api_client

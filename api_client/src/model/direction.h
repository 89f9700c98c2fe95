#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The direction of a time-ordered page.
#define ONDREL_WIRE_VALUES_Direction(V) V(older, "older") V(newer, "newer")
ONDREL_WIRE_ENUM(Direction)

} // namespace ondrel::api_client

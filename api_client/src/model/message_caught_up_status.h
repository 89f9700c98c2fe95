#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether the recipients of a version-6 message have caught up with it; the texts of
// CaughtUpStatus.
#define ONDREL_WIRE_VALUES_MessageCaughtUpStatus(V) V(all, "all") V(some, "some") V(none, "none")
ONDREL_WIRE_ENUM(MessageCaughtUpStatus)

} // namespace ondrel::api_client

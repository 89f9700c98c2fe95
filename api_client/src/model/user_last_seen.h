#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// When one user was last seen; an element of the last-seen answer.
#define ONDREL_WIRE_FIELDS_UserLastSeen(F)                                                         \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, lastSeenAt, "last_seen_at", optional)                                              \
    F(wire::Number, timezoneOffsetMinutes, "timezone_offset_minutes", optional)
ONDREL_WIRE_RECORD(UserLastSeen)

} // namespace ondrel::api_client

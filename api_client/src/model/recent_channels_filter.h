#pragma once

#include "api_client/src/model/direction.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of the recent-conversations request; the key "includeDeleted" is camel case.
#define ONDREL_WIRE_FIELDS_RecentChannelsFilter(F)                                                 \
    F(wire::Number, limit, "limit", optionalNullable)                                              \
    F(Direction, direction, "direction", optionalNullable)                                         \
    F(DateTime, date, "date", optionalNullable)                                                    \
    F(bool, includeDeleted, "includeDeleted", optionalNullable, false)
ONDREL_WIRE_RECORD(RecentChannelsFilter)

} // namespace ondrel::api_client

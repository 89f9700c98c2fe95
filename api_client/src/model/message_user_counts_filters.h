#pragma once

#include "api_client/src/model/message_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The filters under which per-person message counts were taken. An absent list stays unset, which
// is not the same as an empty one.
#define ONDREL_WIRE_FIELDS_MessageUserCountsFilters(F)                                             \
    F(DateTime, date, "date", optionalNullable)                                                    \
    F(wire::List<QString>, userIds, "user_ids", optionalNullable)                                  \
    F(wire::List<MessageStatus>, status, "status", optionalNullable)
ONDREL_WIRE_RECORD(MessageUserCountsFilters)

} // namespace ondrel::api_client

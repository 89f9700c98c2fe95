#pragma once

#include "api_client/src/model/direction.h"
#include "api_client/src/model/message_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The filters of a message-id query; unlike the counts filters, "date" comes after the lists, and
// the direction has no default.
#define ONDREL_WIRE_FIELDS_MessageIdsFilters(F)                                                    \
    F(wire::List<QString>, userIds, "user_ids", optionalNullable)                                  \
    F(wire::List<MessageStatus>, status, "status", optionalNullable)                               \
    F(DateTime, date, "date", optionalNullable)                                                    \
    F(Direction, direction, "direction", optionalNullable)
ONDREL_WIRE_RECORD(MessageIdsFilters)

} // namespace ondrel::api_client

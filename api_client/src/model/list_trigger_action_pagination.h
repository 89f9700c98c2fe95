#pragma once

#include "api_client/src/model/list_trigger_action_pagination_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging block of a page of trigger actions; a missing or null key keeps its default.
#define ONDREL_WIRE_FIELDS_ListTriggerActionPagination(F)                                          \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optionalNullable, 50)                                          \
    F(ListTriggerActionPaginationDirectionEnum, direction, "direction", optionalNullable,          \
      ListTriggerActionPaginationDirectionEnum::newer)                                             \
    F(QString, date, "date", optional)                                                             \
    F(QString, conversationId, "conversation_id", optional)
ONDREL_WIRE_RECORD(ListTriggerActionPagination)

} // namespace ondrel::api_client

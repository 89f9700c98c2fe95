#pragma once

#include "api_client/src/model/list_subscriptions_pagination_direction_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging block of a page of webhook subscriptions; a missing key keeps its default.
#define ONDREL_WIRE_FIELDS_ListSubscriptionsPagination(F)                                          \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optional, 100)                                                 \
    F(ListSubscriptionsPaginationDirectionEnum, direction, "direction", optional,                  \
      ListSubscriptionsPaginationDirectionEnum::newer)                                             \
    F(QString, date, "date", optional)
ONDREL_WIRE_RECORD(ListSubscriptionsPagination)

} // namespace ondrel::api_client

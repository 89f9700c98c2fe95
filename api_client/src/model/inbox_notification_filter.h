#pragma once

#include "api_client/src/model/direction.h"
#include "api_client/src/model/inbox_notification_category.h"
#include "api_client/src/model/inbox_notification_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The paging and filter values of one inbox query; skip, limit and direction start at 0,
// 50 and `newer`. `date` is milliseconds since the Unix epoch.
#define ONDREL_WIRE_FIELDS_InboxNotificationFilter(F)                                              \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optionalNullable, 50)                                          \
    F(Direction, direction, "direction", optionalNullable, Direction::newer)                       \
    F(InboxNotificationCategory, category, "category", optional)                                   \
    F(InboxNotificationType, type, "type", optional)                                               \
    F(wire::Number, date, "date", optional)
ONDREL_WIRE_RECORD(InboxNotificationFilter)

} // namespace ondrel::api_client

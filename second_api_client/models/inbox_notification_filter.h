#pragma once

#include "second_api_client/models/inbox_notification_filter_category.h"
#include "second_api_client/models/inbox_notification_filter_direction.h"
#include "second_api_client/models/inbox_notification_filter_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The query the service echoes with an inbox page. A missing or non-text direction reads
// as `newer`.
#define ONDREL_TRANSFER_FIELDS_InboxNotificationFilter(F)                                          \
    F(double, skip, "skip", optional)                                                              \
    F(double, limit, "limit", optional)                                                            \
    F(InboxNotificationFilterDirection, direction, "direction", always,                            \
      InboxNotificationFilterDirection::newer)                                                     \
    F(InboxNotificationFilterCategory, category, "category", always)                               \
    F(InboxNotificationFilterType, type, "type", always)                                           \
    F(double, date, "date", optional)
ONDREL_TRANSFER_OBJECT(InboxNotificationFilter)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/inbox_notification.h"
#include "api_client/src/model/inbox_notification_filter.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the inbox with the filter that produced it.
#define ONDREL_WIRE_FIELDS_InboxNotificationResponse(F)                                            \
    F(InboxNotificationFilter, filters, "filters", required)                                       \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::Number, totalUnread, "total_unread", required)                                         \
    F(wire::List<InboxNotification>, results, "results", always)
ONDREL_WIRE_RECORD(InboxNotificationResponse)

} // namespace ondrel::api_client

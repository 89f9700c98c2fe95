#pragma once

#include "second_api_client/models/inbox_notification.h"
#include "second_api_client/models/inbox_notification_filter.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One page of the inbox with its counts. One broken notification fails the whole page.
#define ONDREL_TRANSFER_FIELDS_InboxNotificationResponse(F)                                        \
    F(InboxNotificationFilter, filters, "filters", required)                                       \
    F(double, totalResults, "total_results", required)                                             \
    F(double, totalUnread, "total_unread", required)                                               \
    F(transfer::List<InboxNotification>, results, "results", always)
ONDREL_TRANSFER_OBJECT(InboxNotificationResponse)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How many notifications a mark-all request changed.
#define ONDREL_TRANSFER_FIELDS_InboxNotificationMarkAllAsReadUnreadResponse(F)                     \
    F(double, updated, "updated", required)
ONDREL_TRANSFER_OBJECT(InboxNotificationMarkAllAsReadUnreadResponse)

} // namespace ondrel::second_api_client

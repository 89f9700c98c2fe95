#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of marking all notifications read or unread.
#define ONDREL_WIRE_FIELDS_InboxNotificationMarkAllAsReadUnreadResponse(F)                         \
    F(wire::Number, updated, "updated", required)
ONDREL_WIRE_RECORD(InboxNotificationMarkAllAsReadUnreadResponse)

} // namespace ondrel::api_client

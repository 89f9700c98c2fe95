#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that marks one notification, or all of them, read (true) or unread.
#define ONDREL_WIRE_FIELDS_InboxNotificationMarkAsReadDto(F) F(bool, isRead, "is_read", required)
ONDREL_WIRE_RECORD(InboxNotificationMarkAsReadDto)

} // namespace ondrel::api_client

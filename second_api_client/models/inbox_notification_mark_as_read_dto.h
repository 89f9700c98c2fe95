#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Marks one notification, or all of them, read (true) or unread (false).
#define ONDREL_TRANSFER_FIELDS_InboxNotificationMarkAsReadDto(F)                                   \
    F(bool, isRead, "is_read", required)
ONDREL_TRANSFER_OBJECT(InboxNotificationMarkAsReadDto)

} // namespace ondrel::second_api_client

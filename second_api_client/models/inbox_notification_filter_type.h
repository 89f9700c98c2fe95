#pragma once

#include "second_api_client/models/inbox_notification_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The type filter an inbox page was read with. A type of its own over the same events as
// InboxNotificationType, so the list is written once.
#define ONDREL_TRANSFER_VALUES_InboxNotificationFilterType(V)                                      \
    ONDREL_TRANSFER_VALUES_InboxNotificationType(V)
ONDREL_TRANSFER_ENUM(InboxNotificationFilterType)

} // namespace ondrel::second_api_client

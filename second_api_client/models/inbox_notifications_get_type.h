#pragma once

#include "second_api_client/models/inbox_notification_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "type" query value of the inbox list. A type of its own over the same events as
// InboxNotificationType, so the list is written once.
#define ONDREL_TRANSFER_VALUES_InboxNotificationsGetType(V)                                        \
    ONDREL_TRANSFER_VALUES_InboxNotificationType(V)
ONDREL_TRANSFER_ENUM(InboxNotificationsGetType)

} // namespace ondrel::second_api_client

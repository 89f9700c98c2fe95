#pragma once

#include "api_client/src/model/inbox_notification_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The notification kind an inbox query filters by: the rows of `InboxNotificationTypeEnum`, as
// an enumeration of its own.
#define ONDREL_WIRE_VALUES_InboxNotificationType(V) ONDREL_WIRE_VALUES_InboxNotificationTypeEnum(V)
ONDREL_WIRE_ENUM(InboxNotificationType)

} // namespace ondrel::api_client

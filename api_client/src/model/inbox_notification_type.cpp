#include "api_client/src/model/inbox_notification_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InboxNotificationType)
} // namespace ondrel::api_client

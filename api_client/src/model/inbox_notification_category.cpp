#include "api_client/src/model/inbox_notification_category.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InboxNotificationCategory)
} // namespace ondrel::api_client

#include "api_client/src/model/inbox_notification_category_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InboxNotificationCategoryEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/create_inbox_notification_category_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateInboxNotificationCategoryEnum)
} // namespace ondrel::api_client

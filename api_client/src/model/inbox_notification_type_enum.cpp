#include "api_client/src/model/inbox_notification_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InboxNotificationTypeEnum)
} // namespace ondrel::api_client

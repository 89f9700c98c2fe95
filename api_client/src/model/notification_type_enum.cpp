#include "api_client/src/model/notification_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(NotificationTypeEnum)
} // namespace ondrel::api_client

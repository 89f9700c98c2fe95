#include "api_client/src/model/notification_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NotificationSettings)
} // namespace ondrel::api_client

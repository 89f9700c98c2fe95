#include "api_client/src/model/inbox_notification_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InboxNotificationResponse)
} // namespace ondrel::api_client

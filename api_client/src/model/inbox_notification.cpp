#include "api_client/src/model/inbox_notification.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InboxNotification)
} // namespace ondrel::api_client

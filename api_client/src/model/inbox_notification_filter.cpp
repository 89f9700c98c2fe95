#include "api_client/src/model/inbox_notification_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InboxNotificationFilter)
} // namespace ondrel::api_client

#include "api_client/src/model/inbox_notification_mark_all_as_read_unread_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InboxNotificationMarkAllAsReadUnreadResponse)
} // namespace ondrel::api_client

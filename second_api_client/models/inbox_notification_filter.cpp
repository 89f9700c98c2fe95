#include "second_api_client/models/inbox_notification_filter.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(InboxNotificationFilter)
}

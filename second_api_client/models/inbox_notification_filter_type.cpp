#include "second_api_client/models/inbox_notification_filter_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(InboxNotificationFilterType)
}

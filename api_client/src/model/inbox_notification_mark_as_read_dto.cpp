#include "api_client/src/model/inbox_notification_mark_as_read_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InboxNotificationMarkAsReadDto)
} // namespace ondrel::api_client

#include "second_api_client/models/inbox_notification_mark_as_read_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(InboxNotificationMarkAsReadDto)
}

#include "api_client/src/model/create_inbox_notification.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateInboxNotification)
} // namespace ondrel::api_client

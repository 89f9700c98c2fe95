#include "api_client/src/model/notification.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Notification)
} // namespace ondrel::api_client

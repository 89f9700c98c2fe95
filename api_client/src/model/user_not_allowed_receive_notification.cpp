#include "api_client/src/model/user_not_allowed_receive_notification.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserNotAllowedReceiveNotification)
} // namespace ondrel::api_client

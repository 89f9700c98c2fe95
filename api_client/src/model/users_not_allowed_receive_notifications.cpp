#include "api_client/src/model/users_not_allowed_receive_notifications.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UsersNotAllowedReceiveNotifications)
} // namespace ondrel::api_client

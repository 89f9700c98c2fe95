#include "api_client/src/model/users_not_allowed_receive_notifications_v2.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UsersNotAllowedReceiveNotificationsV2)
} // namespace ondrel::api_client

#include "second_api_client/models/users_not_allowed_receive_notifications_v2.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UsersNotAllowedReceiveNotificationsV2)
}

#include "second_api_client/models/users_not_allowed_receive_notifications.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UsersNotAllowedReceiveNotifications)
}

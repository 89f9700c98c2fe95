#include "api_client/src/model/channel_users_not_allowed_receive_notifications.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelUsersNotAllowedReceiveNotifications)
} // namespace ondrel::api_client

#include "api_client/src/model/invite_users_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InviteUsersInfo)
} // namespace ondrel::api_client

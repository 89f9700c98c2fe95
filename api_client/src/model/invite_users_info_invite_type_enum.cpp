#include "api_client/src/model/invite_users_info_invite_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(InviteUsersInfoInviteTypeEnum)
} // namespace ondrel::api_client

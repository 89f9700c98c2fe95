#include "second_api_client/models/invite_users_info_invite_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(InviteUsersInfoInviteType)
}

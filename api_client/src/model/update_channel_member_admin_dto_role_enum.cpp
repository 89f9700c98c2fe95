#include "api_client/src/model/update_channel_member_admin_dto_role_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateChannelMemberAdminDtoRoleEnum)
} // namespace ondrel::api_client

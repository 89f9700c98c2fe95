#include "api_client/src/model/update_channel_member_admin_dto_status_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateChannelMemberAdminDtoStatusEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/update_channel_member_admin_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateChannelMemberAdminDto)
} // namespace ondrel::api_client

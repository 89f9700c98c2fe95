#pragma once

#include "api_client/src/model/update_channel_member_admin_dto_role_enum.h"
#include "api_client/src/model/update_channel_member_admin_dto_status_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A change to one member's role, status or both; an empty change is an empty object.
#define ONDREL_WIRE_FIELDS_UpdateChannelMemberAdminDto(F)                                          \
    F(UpdateChannelMemberAdminDtoRoleEnum, role, "role", optional)                                 \
    F(UpdateChannelMemberAdminDtoStatusEnum, status, "status", optional)
ONDREL_WIRE_RECORD(UpdateChannelMemberAdminDto)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/setting_value.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Setting values by key, with two roles and a conversation type.
#define ONDREL_WIRE_FIELDS_ChannelSettingsSummary(F)                                               \
    F(Role, role, "role", required)                                                                \
    F(Role, workspaceRole, "workspace_role", required)                                             \
    F(ChannelType, type, "type", required)                                                         \
    F(wire::Map<SettingValue>, settings, "settings", always)
ONDREL_WIRE_RECORD(ChannelSettingsSummary)

} // namespace ondrel::api_client

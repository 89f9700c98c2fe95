#pragma once

#include "api_client/src/model/channel_settings.h"
#include "api_client/src/model/leveled_settings.h"
#include "api_client/src/model/workspace_settings.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The permission settings of every level. The keys begin with a capital letter; the message level
// is any JSON, kept as received, but must be there.
#define ONDREL_WIRE_FIELDS_Settings(F)                                                             \
    F(LeveledSettings, organizationSettings, "OrganizationSettings", required)                     \
    F(WorkspaceSettings, workspaceSettings, "WorkspaceSettings", required)                         \
    F(ChannelSettings, channelSettings, "ChannelSettings", required)                               \
    F(wire::JsonValue, messageSettings, "MessageSettings", required)
ONDREL_WIRE_RECORD(Settings)

} // namespace ondrel::api_client

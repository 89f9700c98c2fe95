#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for the conversation in which a visitor of a public link writes to the link's owner.
#define ONDREL_WIRE_FIELDS_GetWebContactParameters(F)                                              \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, channelName, "channel_name", required)                                              \
    F(QString, postWorkspaceGuid, "post_workspace_guid", optionalNullable)
ONDREL_WIRE_RECORD(GetWebContactParameters)

} // namespace ondrel::api_client

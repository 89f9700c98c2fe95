#pragma once

#include "api_client/src/model/role_assignment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The members to add to one conversation, each with the role to give.
#define ONDREL_WIRE_FIELDS_AddCollaborators(F)                                                     \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(wire::List<RoleAssignment>, users, "users", always)
ONDREL_WIRE_RECORD(AddCollaborators)

} // namespace ondrel::api_client

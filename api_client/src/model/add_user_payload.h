#pragma once

#include "api_client/src/model/user_info.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The users to add to one workspace, each by id, e-mail address or phone number.
#define ONDREL_WIRE_FIELDS_AddUserPayload(F)                                                       \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(wire::List<UserInfo>, users, "users", always)
ONDREL_WIRE_RECORD(AddUserPayload)

} // namespace ondrel::api_client

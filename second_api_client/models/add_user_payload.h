#pragma once

#include "second_api_client/models/user_info.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// People to add to a workspace. Sent only.
#define ONDREL_TRANSFER_FIELDS_AddUserPayload(F)                                                   \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(transfer::List<UserInfo>, users, "users", always)
ONDREL_TRANSFER_OBJECT(AddUserPayload)

} // namespace ondrel::second_api_client

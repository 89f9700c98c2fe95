#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Removes a member from a workspace. Sent only.
#define ONDREL_TRANSFER_FIELDS_RemoveWorkspaceUserDto(F)                                           \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, userGuid, "user_guid", required)
ONDREL_TRANSFER_OBJECT(RemoveWorkspaceUserDto)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Asks for an invitation link: how often it may be used and how many seconds it lives.
// Sent only.
#define ONDREL_TRANSFER_FIELDS_CreateWorkspaceInviteRequest(F)                                     \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(double, useCount, "use_count", required)                                                     \
    F(double, expiresInSeconds, "expires_in_seconds", required)
ONDREL_TRANSFER_OBJECT(CreateWorkspaceInviteRequest)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/models/public_workspace.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The public faces of the workspaces asked for.
#define ONDREL_TRANSFER_FIELDS_PublicWorkspaceResponse(F)                                          \
    F(transfer::List<PublicWorkspace>, workspaces, "workspaces", always)
ONDREL_TRANSFER_OBJECT(PublicWorkspaceResponse)

} // namespace ondrel::second_api_client

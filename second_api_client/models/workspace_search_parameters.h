#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The workspaces whose public faces are wanted. Sent only.
#define ONDREL_TRANSFER_FIELDS_WorkspaceSearchParameters(F)                                        \
    F(transfer::List<QString>, workspaceIds, "workspace_ids", always)
ONDREL_TRANSFER_OBJECT(WorkspaceSearchParameters)

} // namespace ondrel::second_api_client

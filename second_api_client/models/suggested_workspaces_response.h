#pragma once

#include "second_api_client/models/creatable_workspace.h"
#include "second_api_client/models/joinable_workspace.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Workspaces the user may join, and e-mail domains the user may create one for.
#define ONDREL_TRANSFER_FIELDS_SuggestedWorkspacesResponse(F)                                      \
    F(transfer::List<JoinableWorkspace>, joinableWorkspaces, "joinableWorkspaces", always)         \
    F(transfer::List<CreatableWorkspace>, creatableWorkspaces, "creatableWorkspaces", always)
ONDREL_TRANSFER_OBJECT(SuggestedWorkspacesResponse)

} // namespace ondrel::second_api_client

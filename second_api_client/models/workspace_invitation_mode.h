#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may invite people into a workspace (`Workspace`).
#define ONDREL_TRANSFER_VALUES_WorkspaceInvitationMode(V)                                          \
    V(anyone, "anyone")                                                                            \
    V(adminOnly, "admin-only")                                                                     \
    V(anyMember, "any-member")
ONDREL_TRANSFER_ENUM(WorkspaceInvitationMode)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may invite people into a workspace (`WorkspaceV2`).
#define ONDREL_TRANSFER_VALUES_WorkspaceV2InvitationMode(V)                                        \
    V(anyone, "anyone")                                                                            \
    V(adminOnly, "admin-only")                                                                     \
    V(anyMember, "any-member")
ONDREL_TRANSFER_ENUM(WorkspaceV2InvitationMode)

} // namespace ondrel::second_api_client

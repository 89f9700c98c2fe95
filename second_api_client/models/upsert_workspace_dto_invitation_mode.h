#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Who may invite people into a workspace, as an update sets it.
#define ONDREL_TRANSFER_VALUES_UpsertWorkspaceDtoInvitationMode(V)                                 \
    V(anyone, "anyone")                                                                            \
    V(adminOnly, "admin-only")                                                                     \
    V(anyMember, "any-member")
ONDREL_TRANSFER_ENUM(UpsertWorkspaceDtoInvitationMode)

} // namespace ondrel::second_api_client

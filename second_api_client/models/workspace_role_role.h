#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A contact's role in one of its workspaces.
#define ONDREL_TRANSFER_VALUES_WorkspaceRoleRole(V)                                                \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(WorkspaceRoleRole)

} // namespace ondrel::second_api_client

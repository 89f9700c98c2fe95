#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A member's role in a workspace, as the role lists of a workspace name it.
#define ONDREL_TRANSFER_VALUES_Role(V)                                                             \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(Role)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The role an invited member gets.
#define ONDREL_TRANSFER_VALUES_RoleAssignmentRole(V)                                               \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(RoleAssignmentRole)

} // namespace ondrel::second_api_client

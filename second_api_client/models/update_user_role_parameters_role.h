#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The role a member is given.
#define ONDREL_TRANSFER_VALUES_UpdateUserRoleParametersRole(V)                                     \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_TRANSFER_ENUM(UpdateUserRoleParametersRole)

} // namespace ondrel::second_api_client

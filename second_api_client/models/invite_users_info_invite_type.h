#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How people were invited.
#define ONDREL_TRANSFER_VALUES_InviteUsersInfoInviteType(V)                                        \
    V(email, "email")                                                                              \
    V(phone, "phone")                                                                              \
    V(system, "system")                                                                            \
    V(all, "all")
ONDREL_TRANSFER_ENUM(InviteUsersInfoInviteType)

} // namespace ondrel::second_api_client

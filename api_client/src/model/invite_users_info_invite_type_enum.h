#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of invitation an invite notification describes.
#define ONDREL_WIRE_VALUES_InviteUsersInfoInviteTypeEnum(V)                                        \
    V(email, "email")                                                                              \
    V(phone, "phone")                                                                              \
    V(system, "system")                                                                            \
    V(all, "all")
ONDREL_WIRE_ENUM(InviteUsersInfoInviteTypeEnum)

} // namespace ondrel::api_client

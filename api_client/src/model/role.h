#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A member's role in a conversation or workspace.
#define ONDREL_WIRE_VALUES_Role(V)                                                                 \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_WIRE_ENUM(Role)

} // namespace ondrel::api_client

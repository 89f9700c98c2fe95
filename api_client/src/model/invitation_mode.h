#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who may invite people into a workspace; the two compound texts use a hyphen.
#define ONDREL_WIRE_VALUES_InvitationMode(V)                                                       \
    V(anyone, "anyone")                                                                            \
    V(adminOnly, "admin-only")                                                                     \
    V(anyMember, "any-member")
ONDREL_WIRE_ENUM(InvitationMode)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The role members of a new async meeting get.
#define ONDREL_WIRE_VALUES_CreateAsyncMeetingRequestDefaultRoleEnum(V)                             \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_WIRE_ENUM(CreateAsyncMeetingRequestDefaultRoleEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The role to give a member; the values of `Role`, as an enumeration of its own.
#define ONDREL_WIRE_VALUES_UpdateChannelMemberAdminDtoRoleEnum(V)                                  \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_WIRE_ENUM(UpdateChannelMemberAdminDtoRoleEnum)

} // namespace ondrel::api_client

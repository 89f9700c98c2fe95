#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The default member role of a new named conversation.
#define ONDREL_WIRE_VALUES_CreateNamedConversationDefaultRoleEnum(V)                               \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_WIRE_ENUM(CreateNamedConversationDefaultRoleEnum)

} // namespace ondrel::api_client

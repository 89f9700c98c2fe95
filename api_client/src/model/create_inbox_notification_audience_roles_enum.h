#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The member role that narrows a created notification's audience.
#define ONDREL_WIRE_VALUES_CreateInboxNotificationAudienceRolesEnum(V)                             \
    V(admin, "admin")                                                                              \
    V(owner, "owner")                                                                              \
    V(creator, "creator")                                                                          \
    V(member, "member")                                                                            \
    V(guest, "guest")
ONDREL_WIRE_ENUM(CreateInboxNotificationAudienceRolesEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of audience of a created notification.
#define ONDREL_WIRE_VALUES_CreateInboxNotificationAudienceTypeEnum(V)                              \
    V(allUsers, "all_users")                                                                       \
    V(workspace, "workspace")                                                                      \
    V(user, "user")
ONDREL_WIRE_ENUM(CreateInboxNotificationAudienceTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The inbox category of a notification.
#define ONDREL_WIRE_VALUES_InboxNotificationCategoryEnum(V)                                        \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_WIRE_ENUM(InboxNotificationCategoryEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The inbox category an inbox query filters by.
#define ONDREL_WIRE_VALUES_InboxNotificationCategory(V)                                            \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_WIRE_ENUM(InboxNotificationCategory)

} // namespace ondrel::api_client

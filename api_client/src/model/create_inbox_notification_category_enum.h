#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The inbox category of a created notification.
#define ONDREL_WIRE_VALUES_CreateInboxNotificationCategoryEnum(V)                                  \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_WIRE_ENUM(CreateInboxNotificationCategoryEnum)

} // namespace ondrel::api_client

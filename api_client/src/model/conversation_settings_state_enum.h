#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of a conversation's notifications.
#define ONDREL_WIRE_VALUES_ConversationSettingsStateEnum(V)                                        \
    V(normal, "normal")                                                                            \
    V(muted, "muted")
ONDREL_WIRE_ENUM(ConversationSettingsStateEnum)

} // namespace ondrel::api_client

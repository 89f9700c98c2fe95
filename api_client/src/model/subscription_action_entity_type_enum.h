#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of entity an action works with.
#define ONDREL_WIRE_VALUES_SubscriptionActionEntityTypeEnum(V)                                     \
    V(aiPrompt, "ai_prompt")                                                                       \
    V(channelReminder, "channel_reminder")
ONDREL_WIRE_ENUM(SubscriptionActionEntityTypeEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a subscription or trigger action runs.
#define ONDREL_WIRE_VALUES_SubscriptionActionActionIdEnum(V)                                       \
    V(runAiPrompt, "run_ai_prompt")                                                                \
    V(sendChannelMessageReminder, "send_channel_message_reminder")
ONDREL_WIRE_ENUM(SubscriptionActionActionIdEnum)

} // namespace ondrel::api_client

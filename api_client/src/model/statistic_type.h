#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a statistic counts.
#define ONDREL_WIRE_VALUES_StatisticType(V)                                                        \
    V(message, "message")                                                                          \
    V(notifiedMessage, "notified-message")                                                         \
    V(aiResponse, "ai-response")
ONDREL_WIRE_ENUM(StatisticType)

} // namespace ondrel::api_client

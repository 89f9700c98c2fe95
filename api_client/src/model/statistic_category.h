#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The category of a statistic.
#define ONDREL_WIRE_VALUES_StatisticCategory(V)                                                    \
    V(aiPrompt, "ai-prompt")                                                                       \
    V(label, "label")
ONDREL_WIRE_ENUM(StatisticCategory)

} // namespace ondrel::api_client

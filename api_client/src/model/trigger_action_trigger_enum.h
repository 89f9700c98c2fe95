#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What fires a stored trigger action.
#define ONDREL_WIRE_VALUES_TriggerActionTriggerEnum(V)                                             \
    V(messagePeriodPostedPeriodToPeriodChannel, "message.posted.to.channel")                       \
    V(schedule, "schedule")
ONDREL_WIRE_ENUM(TriggerActionTriggerEnum)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What fires a trigger action (request bodies).
#define ONDREL_WIRE_VALUES_Trigger(V)                                                              \
    V(messagePeriodPostedPeriodToPeriodChannel, "message.posted.to.channel")                       \
    V(schedule, "schedule")
ONDREL_WIRE_ENUM(Trigger)

} // namespace ondrel::api_client

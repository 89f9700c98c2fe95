#pragma once

#include "api_client/src/model/lifecycle_event_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One kind of milestone in a user's use of the product and how often it happened.
#define ONDREL_WIRE_FIELDS_LifecycleEvent(F)                                                       \
    F(LifecycleEventType, type, "type", required)                                                  \
    F(wire::Number, times, "times", required)
ONDREL_WIRE_RECORD(LifecycleEvent)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/lifecycle_event_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How often the user has done one onboarding step.
#define ONDREL_TRANSFER_FIELDS_LifecycleEvent(F)                                                   \
    F(LifecycleEventType, type, "type", always)                                                    \
    F(double, times, "times", required)
ONDREL_TRANSFER_OBJECT(LifecycleEvent)

} // namespace ondrel::second_api_client

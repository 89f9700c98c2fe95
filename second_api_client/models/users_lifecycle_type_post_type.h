#pragma once

#include "second_api_client/models/lifecycle_event_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The onboarding step recorded by the lifecycle operation (its path segment). A type of its own
// over the same steps as LifecycleEventType, so the list is written once.
#define ONDREL_TRANSFER_VALUES_UsersLifecycleTypePostType(V)                                       \
    ONDREL_TRANSFER_VALUES_LifecycleEventType(V)
ONDREL_TRANSFER_ENUM(UsersLifecycleTypePostType)

} // namespace ondrel::second_api_client

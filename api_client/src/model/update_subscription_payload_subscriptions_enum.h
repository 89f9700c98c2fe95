#pragma once

#include "api_client/src/model/subscription_subscriptions_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The events a changed webhook subscription listens to: the rows of the stored subscription's
// table, so the wire texts are written once.
#define ONDREL_WIRE_VALUES_UpdateSubscriptionPayloadSubscriptionsEnum(V)                           \
    ONDREL_WIRE_VALUES_SubscriptionSubscriptionsEnum(V)
ONDREL_WIRE_ENUM(UpdateSubscriptionPayloadSubscriptionsEnum)

} // namespace ondrel::api_client

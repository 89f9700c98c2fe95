#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether a connected app's webhooks go to one address per client or per subscription.
#define ONDREL_WIRE_VALUES_AppWebhooksUrlModeEnum(V)                                               \
    V(onePerClient, "one_per_client")                                                              \
    V(onePerSubscription, "one_per_subscription")
ONDREL_WIRE_ENUM(AppWebhooksUrlModeEnum)

} // namespace ondrel::api_client

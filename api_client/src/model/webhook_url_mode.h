#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether an OAuth2 client's webhooks go to one address per client or per subscription.
#define ONDREL_WIRE_VALUES_WebhookUrlMode(V)                                                       \
    V(onePerClient, "one_per_client")                                                              \
    V(onePerSubscription, "one_per_subscription")
ONDREL_WIRE_ENUM(WebhookUrlMode)

} // namespace ondrel::api_client

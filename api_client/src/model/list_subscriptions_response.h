#pragma once

#include "api_client/src/model/list_subscriptions_pagination.h"
#include "api_client/src/model/subscription.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the user's webhook subscriptions.
#define ONDREL_WIRE_FIELDS_ListSubscriptionsResponse(F)                                            \
    F(ListSubscriptionsPagination, pagination, "pagination", required)                             \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<Subscription>, results, "results", always)
ONDREL_WIRE_RECORD(ListSubscriptionsResponse)

} // namespace ondrel::api_client

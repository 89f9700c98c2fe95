#include "api_client/src/model/subscription_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SubscriptionFilter)
} // namespace ondrel::api_client

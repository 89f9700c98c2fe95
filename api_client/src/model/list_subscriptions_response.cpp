#include "api_client/src/model/list_subscriptions_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListSubscriptionsResponse)
} // namespace ondrel::api_client

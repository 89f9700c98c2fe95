#include "api_client/src/model/list_subscriptions_pagination.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListSubscriptionsPagination)
} // namespace ondrel::api_client

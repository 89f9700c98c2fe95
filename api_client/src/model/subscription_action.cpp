#include "api_client/src/model/subscription_action.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SubscriptionAction)
} // namespace ondrel::api_client

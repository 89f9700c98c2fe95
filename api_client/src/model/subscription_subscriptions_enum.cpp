#include "api_client/src/model/subscription_subscriptions_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscriptionSubscriptionsEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/update_subscription_payload_subscriptions_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateSubscriptionPayloadSubscriptionsEnum)
} // namespace ondrel::api_client

#include "api_client/src/model/subscribe_user_payload_subscriptions_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscribeUserPayloadSubscriptionsEnum)
} // namespace ondrel::api_client

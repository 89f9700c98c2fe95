#include "api_client/src/model/subscribed_user_subscriptions_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscribedUserSubscriptionsEnum)
} // namespace ondrel::api_client

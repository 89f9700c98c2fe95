#include "api_client/src/model/subscription_action_action_id_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscriptionActionActionIdEnum)
} // namespace ondrel::api_client

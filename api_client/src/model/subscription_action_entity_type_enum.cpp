#include "api_client/src/model/subscription_action_entity_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscriptionActionEntityTypeEnum)
} // namespace ondrel::api_client

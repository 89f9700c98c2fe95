#include "api_client/src/model/subscription_filter_operator_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SubscriptionFilterOperator_Enum)
} // namespace ondrel::api_client

#include "api_client/src/model/list_subscriptions_pagination_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListSubscriptionsPaginationDirectionEnum)
} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/subscription_filter_operator_enum.h"
#include "api_client/src/model/subscription_filter_value.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One condition an event must meet; the operator starts as `eq`.
#define ONDREL_WIRE_FIELDS_SubscriptionFilter(F)                                                   \
    F(QString, key, "key", required)                                                               \
    F(SubscriptionFilterValue, value, "value", required)                                           \
    F(SubscriptionFilterOperator_Enum, operator_, "operator", required,                            \
      SubscriptionFilterOperator_Enum::eq)
ONDREL_WIRE_RECORD(SubscriptionFilter)

} // namespace ondrel::api_client

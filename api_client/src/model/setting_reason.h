#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Why a setting has its value.
#define ONDREL_WIRE_VALUES_SettingReason(V)                                                        \
    V(systemLimitation, "system_limitation")                                                       \
    V(quotaExceeded, "quota_exceeded")                                                             \
    V(pricingPlan, "pricing_plan")                                                                 \
    V(userPermission, "user_permission")
ONDREL_WIRE_ENUM(SettingReason)

} // namespace ondrel::api_client

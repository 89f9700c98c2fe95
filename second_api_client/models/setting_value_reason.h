#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Why a setting has the value it has.
#define ONDREL_TRANSFER_VALUES_SettingValueReason(V)                                               \
    V(systemLimitation, "system_limitation")                                                       \
    V(quotaExceeded, "quota_exceeded")                                                             \
    V(userPermission, "user_permission")
ONDREL_TRANSFER_ENUM(SettingValueReason)

} // namespace ondrel::second_api_client

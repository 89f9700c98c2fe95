#pragma once

#include "api_client/src/model/setting_reason.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The value of one setting for the signed-in user, and why it has that value.
#define ONDREL_WIRE_FIELDS_SettingValue(F)                                                         \
    F(bool, value, "value", required)                                                              \
    F(SettingReason, reason, "reason", required)
ONDREL_WIRE_RECORD(SettingValue)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/setting_value_reason.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The value of one entry of a settings map (of a conversation or a workspace), with the
// reason for it.
#define ONDREL_TRANSFER_FIELDS_SettingValue(F)                                                     \
    F(bool, value, "value", required)                                                              \
    F(SettingValueReason, reason, "reason", always)
ONDREL_TRANSFER_OBJECT(SettingValue)

// The one text form of the family: the JSON text of the value's JSON form,
// {"value":true,"reason":"user_permission"}.
QString toString(const SettingValue& value);

} // namespace ondrel::second_api_client

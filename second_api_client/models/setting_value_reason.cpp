#include "second_api_client/models/setting_value_reason.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(SettingValueReason)
}

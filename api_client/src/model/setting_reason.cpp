#include "api_client/src/model/setting_reason.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SettingReason)
} // namespace ondrel::api_client

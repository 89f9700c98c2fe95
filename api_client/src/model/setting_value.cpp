#include "api_client/src/model/setting_value.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SettingValue)
} // namespace ondrel::api_client

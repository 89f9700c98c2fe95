#include "api_client/src/model/setting_level.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SettingLevel)
} // namespace ondrel::api_client

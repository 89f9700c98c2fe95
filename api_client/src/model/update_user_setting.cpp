#include "api_client/src/model/update_user_setting.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateUserSetting)
} // namespace ondrel::api_client

#include "api_client/src/model/user_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserInfo)
} // namespace ondrel::api_client

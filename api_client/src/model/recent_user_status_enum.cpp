#include "api_client/src/model/recent_user_status_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(RecentUserStatusEnum)
} // namespace ondrel::api_client

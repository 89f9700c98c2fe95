#include "api_client/src/model/recent_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RecentUser)
} // namespace ondrel::api_client

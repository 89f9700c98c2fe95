#include "api_client/src/model/user_stats.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserStats)
} // namespace ondrel::api_client

#include "api_client/src/model/user_last_seen.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserLastSeen)
} // namespace ondrel::api_client

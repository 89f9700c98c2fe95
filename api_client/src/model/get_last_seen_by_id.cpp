#include "api_client/src/model/get_last_seen_by_id.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetLastSeenById)
} // namespace ondrel::api_client

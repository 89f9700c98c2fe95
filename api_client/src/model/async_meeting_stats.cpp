#include "api_client/src/model/async_meeting_stats.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AsyncMeetingStats)
} // namespace ondrel::api_client

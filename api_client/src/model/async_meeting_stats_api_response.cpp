#include "api_client/src/model/async_meeting_stats_api_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AsyncMeetingStatsApiResponse)
} // namespace ondrel::api_client

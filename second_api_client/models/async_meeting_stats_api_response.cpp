#include "second_api_client/models/async_meeting_stats_api_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AsyncMeetingStatsApiResponse)
}

#include "second_api_client/models/async_meeting_stats.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AsyncMeetingStats)
}

#pragma once

#include "api_client/src/model/async_meeting_stats.h"
#include "api_client/src/model/user_stats.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The figures of an async meeting as a whole and per participant.
#define ONDREL_WIRE_FIELDS_AsyncMeetingStatsApiResponse(F)                                         \
    F(AsyncMeetingStats, channelStats, "channel_stats", required)                                  \
    F(wire::List<UserStats>, userStats, "user_stats", always)
ONDREL_WIRE_RECORD(AsyncMeetingStatsApiResponse)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/async_meeting_stats.h"
#include "second_api_client/models/user_stats.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The statistics of an async meeting: its totals and each participant's figures.
#define ONDREL_TRANSFER_FIELDS_AsyncMeetingStatsApiResponse(F)                                     \
    F(AsyncMeetingStats, channelStats, "channel_stats", required)                                  \
    F(transfer::List<UserStats>, userStats, "user_stats", always)
ONDREL_TRANSFER_OBJECT(AsyncMeetingStatsApiResponse)

} // namespace ondrel::second_api_client

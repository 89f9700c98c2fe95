#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The totals of an async meeting.
#define ONDREL_TRANSFER_FIELDS_AsyncMeetingStats(F)                                                \
    F(double, totalDurationMilliseconds, "total_duration_milliseconds", required)                  \
    F(double, totalHeardMilliseconds, "total_heard_milliseconds", required)                        \
    F(double, totalEngagedPercentage, "total_engaged_percentage", required)                        \
    F(double, totalMessagesPosted, "total_messages_posted", required)                              \
    F(double, totalUsers, "total_users", required)
ONDREL_TRANSFER_OBJECT(AsyncMeetingStats)

} // namespace ondrel::second_api_client

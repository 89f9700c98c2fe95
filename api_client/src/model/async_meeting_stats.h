#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The engagement figures of a whole async meeting; durations in milliseconds.
#define ONDREL_WIRE_FIELDS_AsyncMeetingStats(F)                                                    \
    F(wire::Number, totalDurationMilliseconds, "total_duration_milliseconds", required)            \
    F(wire::Number, totalHeardMilliseconds, "total_heard_milliseconds", required)                  \
    F(wire::Number, totalEngagedPercentage, "total_engaged_percentage", required)                  \
    F(wire::Number, totalMessagesPosted, "total_messages_posted", required)                        \
    F(wire::Number, totalUsers, "total_users", required)
ONDREL_WIRE_RECORD(AsyncMeetingStats)

} // namespace ondrel::api_client

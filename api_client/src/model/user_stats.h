#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One participant's figures in an async meeting; durations in milliseconds.
#define ONDREL_WIRE_FIELDS_UserStats(F)                                                            \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::Number, totalMessagesPosted, "total_messages_posted", required)                        \
    F(wire::Number, totalSentMilliseconds, "total_sent_milliseconds", required)                    \
    F(wire::Number, totalHeardMilliseconds, "total_heard_milliseconds", required)                  \
    F(wire::Number, totalEngagedPercentage, "total_engaged_percentage", required)                  \
    F(wire::Number, totalHeardMessages, "total_heard_messages", required)                          \
    F(wire::Number, totalUnheardMessages, "total_unheard_messages", required)
ONDREL_WIRE_RECORD(UserStats)

} // namespace ondrel::api_client

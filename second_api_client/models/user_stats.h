#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One participant's figures in an async meeting.
#define ONDREL_TRANSFER_FIELDS_UserStats(F)                                                        \
    F(QString, userId, "user_id", required)                                                        \
    F(double, totalMessagesPosted, "total_messages_posted", required)                              \
    F(double, totalSentMilliseconds, "total_sent_milliseconds", required)                          \
    F(double, totalHeardMilliseconds, "total_heard_milliseconds", required)                        \
    F(double, totalEngagedPercentage, "total_engaged_percentage", required)                        \
    F(double, totalHeardMessages, "total_heard_messages", required)                                \
    F(double, totalUnheardMessages, "total_unheard_messages", required)
ONDREL_TRANSFER_OBJECT(UserStats)

} // namespace ondrel::second_api_client

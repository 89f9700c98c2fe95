#pragma once

#include "api_client/src/model/direction.h"
#include "api_client/src/model/message_index.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of a conversation's message index with the paging values that produced it. Skip, limit
// and direction start at 0, 100 and newer, also when read; a caller that clears one gets it left
// out.
#define ONDREL_WIRE_FIELDS_MessagesIndexResponse(F)                                                \
    F(wire::Number, skip, "skip", optional, 0)                                                     \
    F(wire::Number, limit, "limit", optionalNullable, 100)                                         \
    F(Direction, direction, "direction", optionalNullable, Direction::newer)                       \
    F(wire::Number, startDate, "start_date", optional)                                             \
    F(wire::Number, endDate, "end_date", optional)                                                 \
    F(QString, channelId, "channel_id", required)                                                  \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::List<MessageIndex>, results, "results", always)
ONDREL_WIRE_RECORD(MessagesIndexResponse)

} // namespace ondrel::api_client

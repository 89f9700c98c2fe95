#pragma once

#include "api_client/src/model/message_user_count_result.h"
#include "api_client/src/model/message_user_counts_filters.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The number of messages per user, with the filters of the count.
#define ONDREL_WIRE_FIELDS_GetMessageUserCountsResponse(F)                                         \
    F(wire::Number, totalMessages, "total_messages", required)                                     \
    F(MessageUserCountsFilters, filters, "filters", required)                                      \
    F(wire::List<MessageUserCountResult>, results, "results", always)
ONDREL_WIRE_RECORD(GetMessageUserCountsResponse)

} // namespace ondrel::api_client

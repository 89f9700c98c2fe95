#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The totals of a batch of data exports.
#define ONDREL_WIRE_FIELDS_BatchTotalRecords(F)                                                    \
    F(wire::Number, totalUsers, "total_users", required)                                           \
    F(wire::Number, totalChannels, "total_channels", required)                                     \
    F(wire::Number, totalMessages, "total_messages", required)
ONDREL_WIRE_RECORD(BatchTotalRecords)

} // namespace ondrel::api_client

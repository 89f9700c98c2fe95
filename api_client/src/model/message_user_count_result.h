#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The number of messages of one person.
#define ONDREL_WIRE_FIELDS_MessageUserCountResult(F)                                               \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::Number, totalMessages, "total_messages", required)
ONDREL_WIRE_RECORD(MessageUserCountResult)

} // namespace ondrel::api_client

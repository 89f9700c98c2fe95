#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Weekly message counts of one user, under camel-case keys.
#define ONDREL_WIRE_FIELDS_UserMessageStatisticModel(F)                                            \
    F(QString, id, "_id", required)                                                                \
    F(wire::List<wire::Number>, dmMessagesPerWeek, "dmMessagesPerWeek", always)                    \
    F(wire::List<wire::Number>, nonDmMessagesPerWeek, "nonDmMessagesPerWeek", always)
ONDREL_WIRE_RECORD(UserMessageStatisticModel)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Weekly message counts of one user, under snake-case keys.
#define ONDREL_WIRE_FIELDS_UserMessageStatisticV6(F)                                               \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::List<wire::Number>, dmMessagesPerWeek, "dm_messages_per_week", always)                 \
    F(wire::List<wire::Number>, nonDmMessagesPerWeek, "non_dm_messages_per_week", always)
ONDREL_WIRE_RECORD(UserMessageStatisticV6)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/user_message_statistic_v6.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The weekly message counts of several users.
#define ONDREL_WIRE_FIELDS_UserMessageStatisticsV6Response(F)                                      \
    F(wire::List<UserMessageStatisticV6>, data, "data", always)
ONDREL_WIRE_RECORD(UserMessageStatisticsV6Response)

} // namespace ondrel::api_client

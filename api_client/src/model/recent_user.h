#pragma once

#include "api_client/src/model/recent_user_status_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One user's entry in a recent workspace; the two times are numbers kept as received.
#define ONDREL_WIRE_FIELDS_RecentUser(F)                                                           \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(RecentUserStatusEnum, status, "status", required)                                            \
    F(wire::Number, statusChangedTs, "status_changed_ts", required)
ONDREL_WIRE_RECORD(RecentUser)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/recent_user_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A member whose membership of a recently changed workspace changed.
#define ONDREL_TRANSFER_FIELDS_RecentUser(F)                                                       \
    F(QString, userId, "user_id", required)                                                        \
    F(double, lastUpdatedTs, "last_updated_ts", required)                                          \
    F(RecentUserStatus, status, "status", always)                                                  \
    F(double, statusChangedTs, "status_changed_ts", required)
ONDREL_TRANSFER_OBJECT(RecentUser)

} // namespace ondrel::second_api_client

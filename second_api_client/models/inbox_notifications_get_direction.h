#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "direction" query value of the inbox list.
#define ONDREL_TRANSFER_VALUES_InboxNotificationsGetDirection(V)                                   \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(InboxNotificationsGetDirection)

} // namespace ondrel::second_api_client

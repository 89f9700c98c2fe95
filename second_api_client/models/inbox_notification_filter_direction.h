#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The paging direction an inbox page was read with.
#define ONDREL_TRANSFER_VALUES_InboxNotificationFilterDirection(V)                                 \
    V(older, "older")                                                                              \
    V(newer, "newer")
ONDREL_TRANSFER_ENUM(InboxNotificationFilterDirection)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The inbox tab a notification is filed under.
#define ONDREL_TRANSFER_VALUES_InboxNotificationCategory(V)                                        \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_TRANSFER_ENUM(InboxNotificationCategory)

} // namespace ondrel::second_api_client

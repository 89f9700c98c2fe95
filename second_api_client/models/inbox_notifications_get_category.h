#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The "category" query value of the inbox list.
#define ONDREL_TRANSFER_VALUES_InboxNotificationsGetCategory(V)                                    \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_TRANSFER_ENUM(InboxNotificationsGetCategory)

} // namespace ondrel::second_api_client

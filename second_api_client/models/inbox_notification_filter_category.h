#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The category filter an inbox page was read with.
#define ONDREL_TRANSFER_VALUES_InboxNotificationFilterCategory(V)                                  \
    V(workspace, "workspace")                                                                      \
    V(mentions, "mentions")                                                                        \
    V(ondrel, "ondrel")                                                                            \
    V(security, "security")                                                                        \
    V(general, "general")
ONDREL_TRANSFER_ENUM(InboxNotificationFilterCategory)

} // namespace ondrel::second_api_client

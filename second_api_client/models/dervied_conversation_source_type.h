#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What kind of id a derived conversation's source holds.
#define ONDREL_TRANSFER_VALUES_DerviedConversationSourceType(V)                                    \
    V(userId, "user_id")                                                                           \
    V(channelId, "channel_id")                                                                     \
    V(workspaceId, "workspace_id")                                                                 \
    V(messageId, "message_id")
ONDREL_TRANSFER_ENUM(DerviedConversationSourceType)

} // namespace ondrel::second_api_client

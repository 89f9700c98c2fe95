#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of identifier a derived conversation's source holds. The misspelt name is
// the registry name the service family knows.
#define ONDREL_WIRE_VALUES_DerviedConversationSourceType(V)                                        \
    V(userId, "user_id")                                                                           \
    V(channelId, "channel_id")                                                                     \
    V(workspaceId, "workspace_id")                                                                 \
    V(messageId, "message_id")                                                                     \
    V(shareLinkId, "share_link_id")
ONDREL_WIRE_ENUM(DerviedConversationSourceType)

} // namespace ondrel::api_client

#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where the original of a forwarded or shared message lives; its presence tells that the viewer may
// open the original conversation.
#define ONDREL_WIRE_FIELDS_OriginalMessageInfo(F)                                                  \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_WIRE_RECORD(OriginalMessageInfo)

} // namespace ondrel::api_client

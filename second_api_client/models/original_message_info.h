#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Where a forwarded message came from.
#define ONDREL_TRANSFER_FIELDS_OriginalMessageInfo(F)                                              \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_TRANSFER_OBJECT(OriginalMessageInfo)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that runs a prompt over messages; "channel_id" names their conversation and
// "language" the result's language.
#define ONDREL_TRANSFER_FIELDS_CreateAIResponse(F)                                                 \
    F(QString, promptId, "prompt_id", required)                                                    \
    F(transfer::List<QString>, messageIds, "message_ids", always)                                  \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, language, "language", optional)
ONDREL_TRANSFER_OBJECT(CreateAIResponse)

} // namespace ondrel::second_api_client

#pragma once

#include "second_api_client/models/response_by_language.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The stored result of running a prompt over messages, one entry per language.
#define ONDREL_TRANSFER_FIELDS_AIResponse(F)                                                       \
    F(QString, id, "id", required)                                                                 \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, promptId, "prompt_id", required)                                                    \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(transfer::List<ResponseByLanguage>, responses, "responses", always)                          \
    F(transfer::List<QString>, messageIds, "message_ids", always)                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, channelId, "channel_id", optional)
ONDREL_TRANSFER_OBJECT(AIResponse)

} // namespace ondrel::second_api_client

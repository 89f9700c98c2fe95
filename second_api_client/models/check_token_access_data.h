#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// What an access token opens: a workspace, a conversation and a message.
#define ONDREL_TRANSFER_FIELDS_CheckTokenAccessData(F)                                             \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(QString, messageGuid, "message_guid", required)                                              \
    F(QString, parentMessageGuid, "parent_message_guid", optional)                                 \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(bool, login, "login", optional)                                                              \
    F(QString, title, "title", optional)                                                           \
    F(QString, imageUrl, "image_url", optional)
ONDREL_TRANSFER_OBJECT(CheckTokenAccessData)

} // namespace ondrel::second_api_client

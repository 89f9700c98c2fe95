#pragma once

#include "second_api_client/models/users_not_allowed_receive_notifications.h"
#include "second_api_client/models/users_not_allowed_receive_notifications_v2.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The members of a conversation whom a message may not notify, with the conversation and its
// creator.
#define ONDREL_TRANSFER_FIELDS_ChannelUsersNotAllowedReceiveNotifications(F)                       \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, creatorName, "creator_name", required)                                              \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, channelName, "channel_name", required)                                              \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(transfer::List<UsersNotAllowedReceiveNotifications>, users, "users", always)                 \
    F(transfer::List<UsersNotAllowedReceiveNotificationsV2>, usersV2, "users_v2", always)
ONDREL_TRANSFER_OBJECT(ChannelUsersNotAllowedReceiveNotifications)

} // namespace ondrel::second_api_client

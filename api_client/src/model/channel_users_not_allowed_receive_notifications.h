#pragma once

#include "api_client/src/model/users_not_allowed_receive_notifications.h"
#include "api_client/src/model/users_not_allowed_receive_notifications_v2.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A conversation with its creator and the users who may not receive its notifications. The
// two lists stay unset, not empty, until given.
#define ONDREL_WIRE_FIELDS_ChannelUsersNotAllowedReceiveNotifications(F)                           \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, creatorName, "creator_name", required)                                              \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, channelName, "channel_name", required)                                              \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(wire::List<UsersNotAllowedReceiveNotifications>, users, "users", optional)                   \
    F(wire::List<UsersNotAllowedReceiveNotificationsV2>, usersV2, "users_v2", optional)
ONDREL_WIRE_RECORD(ChannelUsersNotAllowedReceiveNotifications)

} // namespace ondrel::api_client

#pragma once

#include "api_client/src/model/data_changed_info.h"
#include "api_client/src/model/inbox_notification_category_enum.h"
#include "api_client/src/model/inbox_notification_type_enum.h"
#include "api_client/src/model/invite_users_info.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One notification of the user's inbox.
#define ONDREL_WIRE_FIELDS_InboxNotification(F)                                                    \
    F(QString, id, "_id", required)                                                                \
    F(QString, userId, "user_id", required)                                                        \
    F(InboxNotificationTypeEnum, type, "type", required)                                           \
    F(QString, workspaceId, "workspace_id", optionalNullable)                                      \
    F(QString, channelId, "channel_id", optionalNullable)                                          \
    F(QString, fromUserId, "from_user_id", optionalNullable)                                       \
    F(QString, removedUserId, "removed_user_id", optionalNullable)                                 \
    F(QString, addedUserId, "added_user_id", optionalNullable)                                     \
    F(QString, declinedUserId, "declined_user_id", optionalNullable)                               \
    F(QString, messageId, "message_id", optionalNullable)                                          \
    F(QString, parentMessageId, "parent_message_id", optionalNullable)                             \
    F(QString, message, "message", required)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(InboxNotificationCategoryEnum, category, "category", required)                               \
    F(bool, isRead, "is_read", optionalNullable)                                                   \
    F(QString, actionUrl, "action_url", optionalNullable)                                          \
    F(InviteUsersInfo, inviteUsersInfo, "invite_users_info", optionalNullable)                     \
    F(DataChangedInfo, dataChangedInfo, "data_changed_info", optionalNullable)
ONDREL_WIRE_RECORD(InboxNotification)

} // namespace ondrel::api_client

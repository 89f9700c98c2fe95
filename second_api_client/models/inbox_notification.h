#pragma once

#include "second_api_client/models/data_changed_info.h"
#include "second_api_client/models/inbox_notification_category.h"
#include "second_api_client/models/inbox_notification_type.h"
#include "second_api_client/models/invite_users_info.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One inbox notification. Its id travels under "_id"; a missing "is_read" stays unset,
// not false.
#define ONDREL_TRANSFER_FIELDS_InboxNotification(F)                                                \
    F(QString, id, "_id", required)                                                                \
    F(QString, userId, "user_id", required)                                                        \
    F(InboxNotificationType, type, "type", always)                                                 \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, fromUserId, "from_user_id", optional)                                               \
    F(QString, removedUserId, "removed_user_id", optional)                                         \
    F(QString, addedUserId, "added_user_id", optional)                                             \
    F(QString, declinedUserId, "declined_user_id", optional)                                       \
    F(QString, messageId, "message_id", optional)                                                  \
    F(QString, parentMessageId, "parent_message_id", optional)                                     \
    F(QString, message, "message", required)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(InboxNotificationCategory, category, "category", always)                                     \
    F(bool, isRead, "is_read", optional)                                                           \
    F(QString, actionUrl, "action_url", optional)                                                  \
    F(InviteUsersInfo, inviteUsersInfo, "invite_users_info", optional)                             \
    F(DataChangedInfo, dataChangedInfo, "data_changed_info", optional)
ONDREL_TRANSFER_OBJECT(InboxNotification)

} // namespace ondrel::second_api_client

#pragma once

#include "api_client/src/model/notification_type_enum.h"
#include "api_client/src/model/push_info.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One notification kept for a user. The id travels as "_id" and the push content as "pushInfo";
// three of the nullable ids are always written, the other two only when set.
#define ONDREL_WIRE_FIELDS_Notification(F)                                                         \
    F(QString, id, "_id", required)                                                                \
    F(QString, userId, "user_id", required)                                                        \
    F(NotificationTypeEnum, type, "type", required)                                                \
    F(QString, workspaceId, "workspace_id", requiredNullable)                                      \
    F(QString, channelId, "channel_id", requiredNullable)                                          \
    F(QString, parentMessageId, "parent_message_id", optionalNullable)                             \
    F(QString, messageId, "message_id", requiredNullable)                                          \
    F(QString, message, "message", required)                                                       \
    F(DateTime, createdOn, "created_on", required)                                                 \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(QString, fromUserId, "from_user_id", optionalNullable)                                       \
    F(PushInfo, pushInfo, "pushInfo", optionalNullable)
ONDREL_WIRE_RECORD(Notification)

} // namespace ondrel::api_client

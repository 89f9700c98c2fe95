#pragma once

#include "api_client/src/model/create_inbox_notification_audience_roles_enum.h"
#include "api_client/src/model/create_inbox_notification_audience_type_enum.h"
#include "api_client/src/model/create_inbox_notification_category_enum.h"
#include "api_client/src/model/create_inbox_notification_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that creates a notification for an audience, optionally with a push
// notification (off unless a caller sets it; written unless cleared).
#define ONDREL_WIRE_FIELDS_CreateInboxNotification(F)                                              \
    F(CreateInboxNotificationAudienceTypeEnum, audienceType, "audience_type", required)            \
    F(CreateInboxNotificationAudienceRolesEnum, audienceRoles, "audience_roles", optional)         \
    F(QString, userIds, "user_ids", optional)                                                      \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, actionUrl, "action_url", required)                                                  \
    F(QString, message, "message", required)                                                       \
    F(CreateInboxNotificationCategoryEnum, category, "category", optional)                         \
    F(CreateInboxNotificationTypeEnum, type, "type", required)                                     \
    F(bool, sendPushNotification, "send_push_notification", optional, false)                       \
    F(QString, pushTitle, "push_title", optional)                                                  \
    F(QString, pushSubtitle, "push_subtitle", optional)
ONDREL_WIRE_RECORD(CreateInboxNotification)

} // namespace ondrel::api_client

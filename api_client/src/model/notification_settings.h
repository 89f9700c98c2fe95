#pragma once

#include "api_client/src/model/conversation_settings.h"
#include "api_client/src/model/notify_by.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user's notification settings: delivery methods per event kind, the addresses notifications go
// to, and the settings of single conversations.
#define ONDREL_WIRE_FIELDS_NotificationSettings(F)                                                 \
    F(NotifyBy, notifyBy, "notify_by", required)                                                   \
    F(QString, primaryNotificationEmail, "primary_notification_email", optional)                   \
    F(QString, primaryNotificationPhone, "primary_notification_phone", optional)                   \
    F(QString, productNotificationEmail, "product_notification_email", optional)                   \
    F(wire::List<ConversationSettings>, conversationSettings, "conversation_settings", optional)
ONDREL_WIRE_RECORD(NotificationSettings)

} // namespace ondrel::api_client

#pragma once

#include "second_api_client/models/conversation_settings.h"
#include "second_api_client/models/notify_by.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How the user wants to be notified. Settings without "notify_by" do not read.
#define ONDREL_TRANSFER_FIELDS_NotificationSettings(F)                                             \
    F(NotifyBy, notifyBy, "notify_by", required)                                                   \
    F(QString, primaryNotificationEmail, "primary_notification_email", optional)                   \
    F(QString, primaryNotificationPhone, "primary_notification_phone", optional)                   \
    F(QString, productNotificationEmail, "product_notification_email", optional)                   \
    F(transfer::List<ConversationSettings>, conversationSettings, "conversation_settings", always)
ONDREL_TRANSFER_OBJECT(NotificationSettings)

} // namespace ondrel::second_api_client

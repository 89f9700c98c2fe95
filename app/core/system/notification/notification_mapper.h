#pragma once

#include "app/core/system/notification/push_messaging_client.h"
#include "domain/conversations/notification_data.h"

namespace ondrel {

// A push message as a notification record.
class NotificationMapper
{
public:
    // Title and body from the notification part (empty when absent); from the data map the ids
    // (the "_guid" key before the "_id" one), "badge", "channel_badge_count", "notify_link",
    // "headshot", "push_id", "notification_type", "channel_last_update_at",
    // "channel_sort_order" and "action_url" (counts and times read as whole numbers, absent when
    // they are not); the push message id is the message's own. The embedded "message" text is
    // not read into a message record here.
    static NotificationData fromRemoteMessage(const RemoteMessage& message);
};

} // namespace ondrel

#include "app/core/system/notification/notification_mapper.h"

namespace ondrel {

namespace {

std::optional<qint64> wholeNumber(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

NotificationData NotificationMapper::fromRemoteMessage(const RemoteMessage& message)
{
    auto either = [&message](const char* preferred, const char* other) {
        auto value = message.value(QLatin1String(preferred));
        return value ? value : message.value(QLatin1String(other));
    };
    auto text = [&message](const char* key) { return message.value(QLatin1String(key)); };
    NotificationData data;
    if (message.notification) {
        data.title = message.notification->title;
        data.body = message.notification->body;
    }
    data.workspaceId = either("workspace_guid", "workspace_id");
    data.channelId = either("channel_guid", "channel_id");
    data.messageId = either("message_guid", "message_id");
    data.badge = text("badge");
    data.channelBadgeCount = wholeNumber(text("channel_badge_count"));
    data.notifyLink = text("notify_link");
    data.headshot = text("headshot");
    data.pushMessageId = message.messageId;
    data.pushId = text("push_id");
    data.notificationType = text("notification_type");
    data.channelLastUpdateAt = wholeNumber(text("channel_last_update_at"));
    data.channelSortOrder = wholeNumber(text("channel_sort_order"));
    data.actionUrl = text("action_url");
    return data;
}

} // namespace ondrel

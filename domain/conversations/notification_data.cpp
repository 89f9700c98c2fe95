#include "domain/conversations/notification_data.h"

namespace ondrel {

NotifyLinkType NotificationData::notifyLinkTypeFromNotifyLink(const QString& link)
{
    static constexpr std::pair<const char16_t*, NotifyLinkType> kPaths[] = {
        {u"/meet?", NotifyLinkType::meeting},    {u"/msg?", NotifyLinkType::message},
        {u"/match?", NotifyLinkType::match},     {u"/named?", NotifyLinkType::named},
        {u"/SMSRegister?", NotifyLinkType::sms},
    };
    for (const auto& [path, type] : kPaths) {
        if (link.contains(QStringView(path), Qt::CaseSensitive)) {
            return type;
        }
    }
    return NotifyLinkType::other;
}

NotifyLinkType NotificationData::notifyLinkType() const
{
    return hasNotifyLink() ? notifyLinkTypeFromNotifyLink(*notifyLink) : NotifyLinkType::other;
}

bool NotificationData::shouldShowInAppNotification() const
{
    const NotifyLinkType type = notifyLinkType();
    return type == NotifyLinkType::meeting || type == NotifyLinkType::message;
}

bool NotificationData::operator==(const NotificationData& other) const
{
    return title == other.title && body == other.body && workspaceId == other.workspaceId &&
           channelId == other.channelId && messageId == other.messageId && badge == other.badge &&
           channelBadgeCount == other.channelBadgeCount && notifyLink == other.notifyLink &&
           headshot == other.headshot && message == other.message &&
           pushMessageId == other.pushMessageId && pushId == other.pushId &&
           notificationType == other.notificationType &&
           channelLastUpdateAt == other.channelLastUpdateAt &&
           channelSortOrder == other.channelSortOrder && actionUrl == other.actionUrl;
}

} // namespace ondrel

#pragma once

#include "domain/core/enum_table.h"
#include "domain/messages/message.h"

#include <QString>
#include <optional>

namespace ondrel {

// What a notification's link opens.
enum class NotifyLinkType { meeting, message, match, named, sms, other };
inline constexpr EnumTable<NotifyLinkType, 6> kNotifyLinkTypeNames{{
    {NotifyLinkType::meeting, "meeting"},
    {NotifyLinkType::message, "message"},
    {NotifyLinkType::match, "match"},
    {NotifyLinkType::named, "named"},
    {NotifyLinkType::sms, "sms"},
    {NotifyLinkType::other, "other"},
}};

// A push or in-app notification as the client sees it.
struct NotificationData
{
    // Empty when the push has none.
    QString title = {};
    QString body = {};
    std::optional<QString> workspaceId = {};
    std::optional<QString> channelId = {};
    std::optional<QString> messageId = {};
    // The badge value sent with the push.
    std::optional<QString> badge = {};
    // Unread count of the conversation.
    std::optional<qint64> channelBadgeCount = {};
    // The link the notification opens.
    std::optional<QString> notifyLink = {};
    // Image URL of the sender.
    std::optional<QString> headshot = {};
    std::optional<Message> message = {};
    // The push system's id of the received message.
    std::optional<QString> pushMessageId = {};
    // The service's id of the push.
    std::optional<QString> pushId = {};
    std::optional<QString> notificationType = {};
    std::optional<qint64> channelLastUpdateAt = {};
    std::optional<qint64> channelSortOrder = {};
    std::optional<QString> actionUrl = {};

    bool hasBadge() const { return badge && !badge->isEmpty(); }
    bool hasNotifyLink() const { return notifyLink && !notifyLink->isEmpty(); }
    NotifyLinkType notifyLinkType() const;
    // Meeting and message notifications show inside the app.
    bool shouldShowInAppNotification() const;

    // The first of "/meet?", "/msg?", "/match?", "/named?", "/SMSRegister?" (exact case) that
    // the link contains; `other` for none.
    static NotifyLinkType notifyLinkTypeFromNotifyLink(const QString& link);

    bool operator==(const NotificationData& other) const;
};

} // namespace ondrel

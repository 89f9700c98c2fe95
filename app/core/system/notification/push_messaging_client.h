#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace ondrel {

// Whether the user lets the application show notifications.
enum class AuthorizationStatus { authorized, denied, notDetermined, provisional };
inline constexpr EnumTable<AuthorizationStatus, 4> kAuthorizationStatusNames{{
    {AuthorizationStatus::authorized, "authorized"},
    {AuthorizationStatus::denied, "denied"},
    {AuthorizationStatus::notDetermined, "notDetermined"},
    {AuthorizationStatus::provisional, "provisional"},
}};

// One push message as the cloud client hands it over.
struct RemoteMessage
{
    struct Notification
    {
        QString title = {};
        QString body = {};
        bool operator==(const Notification&) const = default;
    };

    // Text keys to text values, in the order received.
    std::vector<std::pair<QString, QString>> data = {};
    std::optional<QString> messageId = {};
    std::optional<Notification> notification = {};

    std::optional<QString> value(const QString& key) const;
    bool operator==(const RemoteMessage&) const = default;
};

// The cloud push-messaging client: settings and permission, the device token, the message that
// started the application, and the streams of foreground messages, opened messages and new
// tokens. Failures are values.
class PushMessagingClient
{
public:
    virtual ~PushMessagingClient() = default;

    virtual QCoro::Task<Result<AuthorizationStatus>> notificationSettings() = 0;
    // Asks to show alerts, set the badge and play sounds (not provisional, no critical alerts).
    virtual QCoro::Task<Result<AuthorizationStatus>> requestPermission() = 0;
    virtual QCoro::Task<Result<std::optional<RemoteMessage>>> initialMessage() = 0;
    virtual QCoro::Task<Result<std::optional<QString>>> token() = 0;
    virtual QCoro::Task<VoidResult> deleteToken() = 0;
    // Broadcast: a listener gets what arrives while it listens.
    virtual Stream<RemoteMessage> foregroundMessages() const = 0;
    virtual Stream<RemoteMessage> openedMessages() const = 0;
    virtual Stream<QString> tokenRefreshes() const = 0;
};

// The desktop build's client: this system has no native push part on the desktop, so settings
// and permission answer authorized, no message or token ever arrives, and the initial message
// and token deletion fail as not implemented.
class DesktopPushMessagingClient final : public PushMessagingClient
{
public:
    QCoro::Task<Result<AuthorizationStatus>> notificationSettings() override;
    QCoro::Task<Result<AuthorizationStatus>> requestPermission() override;
    QCoro::Task<Result<std::optional<RemoteMessage>>> initialMessage() override;
    QCoro::Task<Result<std::optional<QString>>> token() override;
    QCoro::Task<VoidResult> deleteToken() override;
    Stream<RemoteMessage> foregroundMessages() const override { return {}; }
    Stream<RemoteMessage> openedMessages() const override { return {}; }
    Stream<QString> tokenRefreshes() const override { return {}; }
};

} // namespace ondrel

#include "app/core/system/notification/push_messaging_client.h"

namespace ondrel {

namespace {

OndrelError notImplemented(const QString& what)
{
    return OndrelError{.message = QStringLiteral("%1 is not implemented on the desktop").arg(what)};
}

} // namespace

std::optional<QString> RemoteMessage::value(const QString& key) const
{
    for (const auto& [k, v] : data) {
        if (k == key) {
            return v;
        }
    }
    return std::nullopt;
}

QCoro::Task<Result<AuthorizationStatus>> DesktopPushMessagingClient::notificationSettings()
{
    co_return AuthorizationStatus::authorized;
}

QCoro::Task<Result<AuthorizationStatus>> DesktopPushMessagingClient::requestPermission()
{
    co_return AuthorizationStatus::authorized;
}

QCoro::Task<Result<std::optional<RemoteMessage>>> DesktopPushMessagingClient::initialMessage()
{
    co_return std::unexpected(notImplemented(QStringLiteral("getInitialMessage")));
}

QCoro::Task<Result<std::optional<QString>>> DesktopPushMessagingClient::token()
{
    co_return std::nullopt;
}

QCoro::Task<VoidResult> DesktopPushMessagingClient::deleteToken()
{
    co_return notImplemented(QStringLiteral("deleteToken"));
}

} // namespace ondrel

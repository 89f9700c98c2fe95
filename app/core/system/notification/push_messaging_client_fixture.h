#pragma once

#include "app/core/system/notification/push_messaging_client.h"
#include "platform/async/completer.h"

#include <optional>

namespace ondrel::testing_support {

// A push-messaging client the test scripts: each answer is set beforehand, and messages are
// pushed onto its streams as the cloud would deliver them.
class FakePushMessagingClient final : public PushMessagingClient
{
public:
    Result<AuthorizationStatus> settings = AuthorizationStatus::authorized;
    Result<AuthorizationStatus> permission = AuthorizationStatus::authorized;
    Result<std::optional<RemoteMessage>> initial = std::optional<RemoteMessage>();
    Result<std::optional<QString>> deviceToken = std::optional<QString>();
    // A token request that never answers (a cloud that does not respond).
    bool tokenHangs = false;
    VoidResult deletion = std::nullopt;
    int tokenRequests = 0;

    QCoro::Task<Result<AuthorizationStatus>> notificationSettings() override { co_return settings; }
    QCoro::Task<Result<AuthorizationStatus>> requestPermission() override { co_return permission; }
    QCoro::Task<Result<std::optional<RemoteMessage>>> initialMessage() override
    {
        co_return initial;
    }
    QCoro::Task<Result<std::optional<QString>>> token() override
    {
        ++tokenRequests;
        if (tokenHangs) {
            Completer<Result<std::optional<QString>>> never;
            co_return co_await never.future();
        }
        co_return deviceToken;
    }
    QCoro::Task<VoidResult> deleteToken() override { co_return deletion; }
    Stream<RemoteMessage> foregroundMessages() const override { return foreground.stream(); }
    Stream<RemoteMessage> openedMessages() const override { return opened.stream(); }
    Stream<QString> tokenRefreshes() const override { return tokens.stream(); }

    Subject<RemoteMessage> foreground;
    Subject<RemoteMessage> opened;
    Subject<QString> tokens;
};

} // namespace ondrel::testing_support

#pragma once

#include "platform/async/async_mutex.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AppSharedPreferences;
class PushMessagingClient;

// The application's badge counter, the integer preference "badge" (absent counts as 0). This
// system draws no badge on the application icon.
class NotificationBadgeHandler
{
public:
    virtual ~NotificationBadgeHandler() = default;
    // The count becomes `badge`, or the stored count plus one without one.
    virtual QCoro::Task<void> newBadgeFromNotification(std::optional<qint64> badge) = 0;
    // The stored count plus `delta`, with no lower bound.
    virtual QCoro::Task<void> plusOneBadge(qint64 delta) = 0;
    // Removes the count when notifications are enabled.
    virtual QCoro::Task<void> clearBadge() = 0;
};

class NotificationBadgeHandlerImpl final : public NotificationBadgeHandler
{
public:
    static constexpr const char* kBadgeKey = "badge";

    NotificationBadgeHandlerImpl(std::shared_ptr<AppSharedPreferences> preferences,
                                 std::shared_ptr<PushMessagingClient> client);

    QCoro::Task<void> newBadgeFromNotification(std::optional<qint64> badge) override;
    QCoro::Task<void> plusOneBadge(qint64 delta) override;
    QCoro::Task<void> clearBadge() override;

private:
    // Read, change and store under one lock, so two notifications arriving together both count.
    static QCoro::Task<void> update(std::shared_ptr<AppSharedPreferences> preferences,
                                    std::shared_ptr<AsyncMutex> mutex,
                                    std::optional<qint64> absolute, qint64 delta);

    std::shared_ptr<AppSharedPreferences> m_preferences;
    std::shared_ptr<PushMessagingClient> m_client;
    std::shared_ptr<AsyncMutex> m_mutex = std::make_shared<AsyncMutex>();
};

} // namespace ondrel

#include "app/core/system/notification/notification_badge_handler.h"

#include "app/core/system/notification/push_messaging_client.h"
#include "data/preferences/app_shared_preferences.h"

#include <QVariant>

namespace ondrel {

NotificationBadgeHandlerImpl::NotificationBadgeHandlerImpl(
    std::shared_ptr<AppSharedPreferences> preferences, std::shared_ptr<PushMessagingClient> client)
    : m_preferences(std::move(preferences)), m_client(std::move(client))
{}

QCoro::Task<void>
NotificationBadgeHandlerImpl::update(std::shared_ptr<AppSharedPreferences> preferences,
                                     std::shared_ptr<AsyncMutex> mutex,
                                     std::optional<qint64> absolute, qint64 delta)
{
    auto locking = mutex->lock();
    auto lock = co_await std::move(locking);
    const QString key = QString::fromLatin1(kBadgeKey);
    const qint64 count = absolute.value_or(preferences->readInt(key).value_or(0) + delta);
    auto storing = preferences->create(key, QVariant::fromValue(count));
    co_await std::move(storing);
    // Refreshing the display only asks whether notifications are enabled: no icon badge here.
}

QCoro::Task<void>
NotificationBadgeHandlerImpl::newBadgeFromNotification(std::optional<qint64> badge)
{
    return update(m_preferences, m_mutex, badge, 1);
}

QCoro::Task<void> NotificationBadgeHandlerImpl::plusOneBadge(qint64 delta)
{
    return update(m_preferences, m_mutex, std::nullopt, delta);
}

QCoro::Task<void> NotificationBadgeHandlerImpl::clearBadge()
{
    const std::shared_ptr<AppSharedPreferences> preferences = m_preferences;
    auto reading = m_client->notificationSettings();
    const Result<AuthorizationStatus> status = co_await std::move(reading);
    const bool enabled = status && (*status == AuthorizationStatus::authorized ||
                                    *status == AuthorizationStatus::provisional);
    if (enabled) {
        auto deleting = preferences->deleteKey(QString::fromLatin1(kBadgeKey));
        co_await std::move(deleting);
    }
}

} // namespace ondrel

#pragma once

#include "app/core/system/notification/notification_badge_handler.h"
#include "app/core/system/notification/push_messaging_client.h"
#include "domain/conversations/notification_data.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"
#include "utils/analytics.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class LocalRepository;

// The application's layer over the cloud push-messaging client: the notification permission, the
// device token, and the client's messages as notification records on two streams (messages that
// arrive in the foreground, notifications the user opened). Every step reports to the product
// analytics. The device token itself never goes to analytics: events say only whether there is one.
class FirebaseNotificationService
{
public:
    struct Deps
    {
        std::shared_ptr<Analytics> analytics;
        std::shared_ptr<NotificationBadgeHandler> badge;
        std::shared_ptr<LocalRepository> localRepository;
        std::shared_ptr<PushMessagingClient> client;
        // The notification repository's token request, run after a granted permission when a
        // profile is stored (made after this service; empty: skipped).
        std::function<QCoro::Task<void>()> requestToken = {};
        // The version reported with the user's traits.
        QString appVersion = {};
    };

    // The clock times the 100 ms debounce of opened notifications; it must outlive the streams.
    FirebaseNotificationService(Deps deps, Clock& clock);
    ~FirebaseNotificationService();

    // Never fails: a failure becomes the event "Push Notification Setup Error". Each run replaces
    // the subscription to opened messages.
    QCoro::Task<void> init();
    // The desktop asks the client for no token: absent, with a warning.
    QCoro::Task<std::optional<QString>> requestFCMToken();
    QCoro::Task<VoidResult> removeNotificationToken();
    // notDetermined when the settings cannot be read.
    QCoro::Task<AuthorizationStatus> notificationsEnabled();
    // Absent when the settings cannot be read.
    QCoro::Task<std::optional<bool>> isNotificationPermissionGranted();
    QCoro::Task<void> requestNotificationPermissions();

    // The client's foreground messages, tracked and mapped; those without data are dropped, and
    // one with a badge starts the badge update. A new stream per call.
    Stream<NotificationData> onForegroundNotification();
    // Opened notifications, debounced by 100 ms, repeats of the same message id dropped (and
    // reported as "Push Notification Same Message ID"). A listener first gets the latest one.
    Stream<NotificationData> onNotificationOpened();
    Stream<QString> onFirebaseTokenRefresh() const { return m_client->tokenRefreshes(); }

    // "push_id" (the data's, else the message id) and "fcm_message_id".
    static AnalyticsData pushAnalyticsIds(const RemoteMessage& message);
    static AnalyticsData pushAnalyticsIdsFromNotification(const NotificationData& notification);
    // The notification's type; else "new_message" with a message, "badge_update" for a badge
    // without a title, else "unknown".
    static QString pushType(const NotificationData& notification);

    // The entry for a message that arrives while the application is not running (the desktop
    // client never runs it): "Push Notification Init", the token read for at most 5 s, "Push
    // Notification Received" saying whether there is a token, then `saveMessageToDB`.
    static QCoro::Task<void>
    onFirebaseBackgroundNotification(RemoteMessage message, std::shared_ptr<Analytics> analytics,
                                     std::shared_ptr<PushMessagingClient> client, Clock& clock);
    // Reports "Push Notification Starting Save message" for a notification that carries a
    // message; writes nothing.
    static void saveMessageToDB(Analytics& analytics, const NotificationData& notification,
                                const RemoteMessage& message);

private:
    void handleOpened(const RemoteMessage& message);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<PushMessagingClient> m_client;
    std::shared_ptr<OndrelLogger> m_log;
    BehaviorSubject<NotificationData> m_opened;
    Subscription m_openedMessages;
    Lifetime m_lifetime;
};

} // namespace ondrel

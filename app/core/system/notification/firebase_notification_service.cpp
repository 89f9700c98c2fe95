#include "app/core/system/notification/firebase_notification_service.h"

#include "app/core/system/notification/notification_mapper.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// The stack trace of a set-up failure is cut to this many characters.
constexpr qsizetype kSetupStackTraceLimit = 2000;

QString authorizationName(AuthorizationStatus status)
{
    return enumToText(kAuthorizationStatusNames, status);
}

QString dataAsJson(const RemoteMessage& message)
{
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : message.data) {
        object[key.toStdString()] = value.toStdString();
    }
    return QString::fromStdString(object.dump());
}

std::optional<qint64> badgeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString failureText(const OndrelError& error)
{
    return error.message;
}

// "Push Notification Received": the token itself is never sent, only whether there is one
// (absent in the foreground, where none is read).
AnalyticsData receivedProperties(const NotificationData& notification, const RemoteMessage& message,
                                 std::optional<bool> hasToken, bool background)
{
    AnalyticsData data{{QStringLiteral("message_id"), notification.messageId}};
    for (auto& id : FirebaseNotificationService::pushAnalyticsIds(message)) {
        data.push_back(std::move(id));
    }
    data.push_back({QStringLiteral("badge_count"), notification.badge});
    data.push_back({QStringLiteral("notify_link"), notification.notifyLink});
    data.push_back(
        {QStringLiteral("pushType"), FirebaseNotificationService::pushType(notification)});
    data.push_back({QStringLiteral("fcm_token_present"),
                    hasToken ? std::optional<QString>(*hasToken ? QStringLiteral("true")
                                                                : QStringLiteral("false"))
                             : std::nullopt});
    data.push_back({QStringLiteral("is_background"),
                    background ? QStringLiteral("true") : QStringLiteral("false")});
    return data;
}

} // namespace

FirebaseNotificationService::FirebaseNotificationService(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock), m_client(m_deps.client),
      m_log(LoggerFactory::getLogger(QStringLiteral("FirebaseNotification")))
{}

FirebaseNotificationService::~FirebaseNotificationService()
{
    m_lifetime.end();
}

AnalyticsData FirebaseNotificationService::pushAnalyticsIds(const RemoteMessage& message)
{
    const std::optional<QString> pushId = message.value(QStringLiteral("push_id"));
    return {{QStringLiteral("push_id"), pushId ? pushId : message.messageId},
            {QStringLiteral("fcm_message_id"), message.messageId}};
}

AnalyticsData
FirebaseNotificationService::pushAnalyticsIdsFromNotification(const NotificationData& notification)
{
    return {{QStringLiteral("push_id"),
             notification.pushId ? notification.pushId : notification.pushMessageId},
            {QStringLiteral("fcm_message_id"), notification.pushMessageId}};
}

QString FirebaseNotificationService::pushType(const NotificationData& notification)
{
    if (notification.notificationType) {
        return *notification.notificationType;
    }
    if (notification.message) {
        return QStringLiteral("new_message");
    }
    if (notification.title.isEmpty() && notification.badge) {
        return QStringLiteral("badge_update");
    }
    return QStringLiteral("unknown");
}

QCoro::Task<void> FirebaseNotificationService::init()
{
    const LifeToken alive = m_lifetime.token();
    const std::shared_ptr<Analytics> analytics = m_deps.analytics;
    const std::shared_ptr<PushMessagingClient> client = m_client;
    analytics->trackEvent(QStringLiteral("Push Notification Setup Started"));
    auto asking = client->initialMessage();
    const Result<std::optional<RemoteMessage>> initial = co_await std::move(asking);
    if (!initial) {
        const QString stack = initial.error().stackTrace.value_or(QString());
        analytics->trackEvent(QStringLiteral("Push Notification Setup Error"),
                              {{QStringLiteral("error"), failureText(initial.error())},
                               {QStringLiteral("stack_trace"), stack.left(kSetupStackTraceLimit)}});
        co_return;
    }
    if (!alive) {
        co_return;
    }
    if (*initial) {
        handleOpened(**initial);
    }
    m_openedMessages.cancel();
    m_openedMessages = client->openedMessages().listen([this, alive](const RemoteMessage& message) {
        if (alive) {
            handleOpened(message);
        }
    });
    analytics->trackEvent(QStringLiteral("Push Notification Setup Finished"));
}

void FirebaseNotificationService::handleOpened(const RemoteMessage& message)
{
    if (message.data.empty()) {
        return;
    }
    m_opened.add(NotificationMapper::fromRemoteMessage(message));
}

QCoro::Task<std::optional<QString>> FirebaseNotificationService::requestFCMToken()
{
    m_log->w(QStringLiteral("FCM not supported on Windows, skipping token request"));
    co_return std::nullopt;
}

QCoro::Task<VoidResult> FirebaseNotificationService::removeNotificationToken()
{
    m_log->d(QStringLiteral("Removing notification token"));
    return m_client->deleteToken();
}

QCoro::Task<AuthorizationStatus> FirebaseNotificationService::notificationsEnabled()
{
    const std::shared_ptr<OndrelLogger> log = m_log;
    auto reading = m_client->notificationSettings();
    const Result<AuthorizationStatus> status = co_await std::move(reading);
    if (!status) {
        log->w(
            QStringLiteral("Failed to read notification settings, defaulting to notDetermined: ") +
            failureText(status.error()) + QLatin1Char('\n') +
            status.error().stackTrace.value_or(QString()));
        co_return AuthorizationStatus::notDetermined;
    }
    co_return *status;
}

QCoro::Task<std::optional<bool>> FirebaseNotificationService::isNotificationPermissionGranted()
{
    const std::shared_ptr<OndrelLogger> log = m_log;
    auto reading = m_client->notificationSettings();
    const Result<AuthorizationStatus> status = co_await std::move(reading);
    if (!status) {
        log->w(QStringLiteral("Failed to read notification settings, leaving status unknown: ") +
               failureText(status.error()) + QLatin1Char('\n') +
               status.error().stackTrace.value_or(QString()));
        co_return std::nullopt;
    }
    co_return *status == AuthorizationStatus::authorized ||
        *status == AuthorizationStatus::provisional;
}

QCoro::Task<void> FirebaseNotificationService::requestNotificationPermissions()
{
    const Deps deps = m_deps;
    auto asking = deps.client->requestPermission();
    const Result<AuthorizationStatus> answer = co_await std::move(asking);
    AuthorizationStatus status = AuthorizationStatus::notDetermined;
    if (!answer) {
        deps.analytics->trackEvent(
            QStringLiteral("Push Notification Setup Permission Error"),
            {{QStringLiteral("error"), failureText(answer.error())},
             {QStringLiteral("stack_trace"), answer.error().stackTrace.value_or(QString())}});
    } else {
        status = *answer;
        deps.analytics->trackEvent(
            status == AuthorizationStatus::authorized
                ? QStringLiteral("Push Notification Setup Finished")
                : QStringLiteral("Push Notification Setup No Permission Granted"));
    }
    const std::optional<MyProfile> profile = deps.localRepository->getMyProfile();
    if (!profile) {
        co_return;
    }
    if (status == AuthorizationStatus::authorized && deps.requestToken) {
        auto requesting = deps.requestToken();
        co_await std::move(requesting);
    }
    deps.analytics->identifyUser(
        profile->id, {{QStringLiteral("first_name"), profile->firstName},
                      {QStringLiteral("last_name"), profile->lastName},
                      {QStringLiteral("app_version"), deps.appVersion},
                      {QStringLiteral("push_notification_status"),
                       QStringLiteral("AuthorizationStatus.") + authorizationName(status)}});
}

Stream<NotificationData> FirebaseNotificationService::onForegroundNotification()
{
    const std::shared_ptr<Analytics> analytics = m_deps.analytics;
    const std::shared_ptr<OndrelLogger> log = m_log;
    const std::shared_ptr<NotificationBadgeHandler> badge = m_deps.badge;
    auto withData = [analytics, log](const RemoteMessage& message) {
        log->d(QStringLiteral("Handling a foreground message"));
        AnalyticsData init = pushAnalyticsIds(message);
        init.push_back({QStringLiteral("is_background"), QStringLiteral("false")});
        analytics->trackEvent(QStringLiteral("Push Notification Init"), init);
        if (message.data.empty()) {
            analytics->trackEvent(QStringLiteral("Push Notification No Data Error"),
                                  {{QStringLiteral("data"), dataAsJson(message)}});
            return false;
        }
        return true;
    };
    auto mapped = [analytics, badge](const RemoteMessage& message) {
        NotificationData notification = NotificationMapper::fromRemoteMessage(message);
        analytics->trackEvent(QStringLiteral("Push Notification Received"),
                              receivedProperties(notification, message, std::nullopt, false));
        if (notification.hasBadge()) {
            runDetached(badge->newBadgeFromNotification(badgeNumber(*notification.badge)),
                        QStringLiteral("newBadgeFromNotification"));
        }
        return notification;
    };
    return m_client->foregroundMessages().where(withData).map(mapped);
}

Stream<NotificationData> FirebaseNotificationService::onNotificationOpened()
{
    const std::shared_ptr<Analytics> analytics = m_deps.analytics;
    // The message id of the notification passed last; none before the first.
    auto last = std::make_shared<std::optional<std::optional<QString>>>();
    auto newId = [analytics, last](const NotificationData& notification) {
        if (*last && **last == notification.messageId) {
            analytics->trackEvent(QStringLiteral("Push Notification Same Message ID"));
            return false;
        }
        *last = notification.messageId;
        return true;
    };
    return m_opened.stream().debounce(m_clock, std::chrono::milliseconds(100)).where(newId);
}

QCoro::Task<void> FirebaseNotificationService::onFirebaseBackgroundNotification(
    RemoteMessage message, std::shared_ptr<Analytics> analytics,
    std::shared_ptr<PushMessagingClient> client, Clock& clock)
{
    AnalyticsData init = pushAnalyticsIds(message);
    init.push_back({QStringLiteral("is_background"), QStringLiteral("true")});
    analytics->trackEvent(QStringLiteral("Push Notification Init"), init);

    // At most 5 s for the token; a time-out or a failure counts as none.
    auto reading = client->token();
    auto limited = withTimeout(clock, std::move(reading), std::chrono::seconds(5));
    const auto token = co_await std::move(limited);
    const bool hasToken = token && *token && **token && !(**token)->isEmpty();

    const NotificationData notification = NotificationMapper::fromRemoteMessage(message);
    analytics->trackEvent(QStringLiteral("Push Notification Received"),
                          receivedProperties(notification, message, hasToken, true));
    saveMessageToDB(*analytics, notification, message);
}

void FirebaseNotificationService::saveMessageToDB(Analytics& analytics,
                                                  const NotificationData& notification,
                                                  const RemoteMessage& message)
{
    if (!notification.message) {
        return;
    }
    AnalyticsData data{{QStringLiteral("message_id"), notification.messageId}};
    for (auto& id : pushAnalyticsIds(message)) {
        data.push_back(std::move(id));
    }
    data.push_back({QStringLiteral("badge_count"), notification.badge});
    data.push_back({QStringLiteral("notify_link"), notification.notifyLink});
    data.push_back({QStringLiteral("pushType"),
                    notification.notificationType.value_or(QStringLiteral("new_message"))});
    data.push_back({QStringLiteral("is_background"), QStringLiteral("true")});
    // Nothing is written to a database here; building the event cannot fail.
    analytics.trackEvent(QStringLiteral("Push Notification Starting Save message"), data);
}

} // namespace ondrel

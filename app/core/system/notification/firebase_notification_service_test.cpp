#include "app/core/system/notification/firebase_notification_service.h"
#include "app/core/system/notification/push_messaging_client_fixture.h"
#include "data/preferences/local_repository_fixture.h"
#include "platform/async/clock.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using testing_support::FakePushMessagingClient;

RemoteMessage pushWith(std::vector<std::pair<QString, QString>> data,
                       std::optional<QString> id = QStringLiteral("fcm-1"))
{
    return RemoteMessage{.data = std::move(data), .messageId = std::move(id)};
}

class FirebaseNotificationServiceTest : public testing_support::LocalRepositoryTest
{
protected:
    void SetUp() override
    {
        LocalRepositoryTest::SetUp();
        badge = std::make_shared<NotificationBadgeHandlerImpl>(
            std::shared_ptr<AppSharedPreferences>(shared.get(), [](AppSharedPreferences*) {}),
            client);
        service = makeService(client);
    }

    std::unique_ptr<FirebaseNotificationService>
    makeService(std::shared_ptr<PushMessagingClient> pushClient)
    {
        return std::make_unique<FirebaseNotificationService>(
            FirebaseNotificationService::Deps{.analytics = analytics,
                                              .badge = badge,
                                              .localRepository = std::shared_ptr<LocalRepository>(
                                                  repository.get(), [](LocalRepository*) {}),
                                              .client = std::move(pushClient),
                                              .requestToken = [this]() -> QCoro::Task<void> {
                                                  ++tokenRequestsOfTheRepository;
                                                  co_return;
                                              },
                                              .appVersion = QStringLiteral("2.0.57223")},
            clock);
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const auto& call : analyticsClient->events()) {
            names.push_back(call.name);
        }
        return names;
    }
    std::optional<QString> property(const QString& event, const QString& key) const
    {
        for (const auto& call : analyticsClient->events()) {
            if (call.name == event) {
                return call.property(key);
            }
        }
        return std::nullopt;
    }
    std::optional<qint64> storedBadge() const { return shared->readInt(QStringLiteral("badge")); }

    VirtualClock clock;
    std::shared_ptr<FakePushMessagingClient> client = std::make_shared<FakePushMessagingClient>();
    std::shared_ptr<NotificationBadgeHandlerImpl> badge;
    std::unique_ptr<FirebaseNotificationService> service;
    int tokenRequestsOfTheRepository = 0;
};

TEST_F(FirebaseNotificationServiceTest, theDesktopClientReportsASetUpErrorAndSubscribesToNothing)
{
    auto desktop = makeService(std::make_shared<DesktopPushMessagingClient>());
    testkit::runTask(desktop->init());
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("Push Notification Setup Started"),
                                         QStringLiteral("Push Notification Setup Error")}));
    EXPECT_EQ(property(QStringLiteral("Push Notification Setup Error"), QStringLiteral("error")),
              QStringLiteral("getInitialMessage is not implemented on the desktop"));
    EXPECT_EQ(testkit::runTask(desktop->notificationsEnabled()), AuthorizationStatus::authorized);
    EXPECT_EQ(testkit::runTask(desktop->isNotificationPermissionGranted()), true);
    EXPECT_EQ(testkit::runTask(desktop->requestFCMToken()), std::nullopt);
    EXPECT_EQ(
        log.matching(QStringLiteral("FCM not supported on Windows, skipping token request")).size(),
        1);
    EXPECT_TRUE(testkit::runTask(desktop->removeNotificationToken()).has_value());

    // The same failure with a client that could deliver: no subscription to opened messages.
    client->initial = std::unexpected(OndrelError{.message = QStringLiteral("not implemented")});
    testkit::runTask(service->init());
    EXPECT_FALSE(client->opened.hasListener());
    client->initial = std::optional<RemoteMessage>();
    testkit::runTask(service->init());
    testkit::runTask(service->init());
    EXPECT_TRUE(client->opened.hasListener());
}

TEST_F(FirebaseNotificationServiceTest, aForegroundMessageWithoutDataIsReportedAndDropped)
{
    std::vector<NotificationData> received;
    Subscription listening = service->onForegroundNotification().listen(
        [&](const NotificationData& n) { received.push_back(n); });
    client->foreground.add(pushWith({}));
    testkit::settle(clock);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("Push Notification Init"),
                                         QStringLiteral("Push Notification No Data Error")}));
    EXPECT_EQ(property(QStringLiteral("Push Notification No Data Error"), QStringLiteral("data")),
              QStringLiteral("{}"));
    EXPECT_EQ(property(QStringLiteral("Push Notification Init"), QStringLiteral("is_background")),
              QStringLiteral("false"));
}

TEST_F(FirebaseNotificationServiceTest, aForegroundBadgeIsStoredOrCountedOn)
{
    std::vector<NotificationData> received;
    Subscription listening = service->onForegroundNotification().listen(
        [&](const NotificationData& n) { received.push_back(n); });
    auto push = [&](std::optional<QString> badgeText) {
        std::vector<std::pair<QString, QString>> data{
            {QStringLiteral("message_guid"), QStringLiteral("m1")}};
        if (badgeText) {
            data.push_back({QStringLiteral("badge"), *badgeText});
        }
        client->foreground.add(pushWith(std::move(data)));
        testkit::settle(clock);
    };
    // The badge update runs beside the stream; the store writes on its own worker.
    auto badgeBecomes = [&](qint64 count) {
        return testkit::waitUntil([&] { return storedBadge() == count; });
    };
    push(QStringLiteral("7"));
    EXPECT_TRUE(badgeBecomes(7));
    push(QStringLiteral("x"));
    EXPECT_TRUE(badgeBecomes(8));
    push(std::nullopt);
    testkit::drainEvents();
    EXPECT_EQ(storedBadge(), 8);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].messageId, QStringLiteral("m1"));
    EXPECT_EQ(property(QStringLiteral("Push Notification Received"), QStringLiteral("pushType")),
              QStringLiteral("badge_update"));
    EXPECT_EQ(property(QStringLiteral("Push Notification Received"), QStringLiteral("push_id")),
              QStringLiteral("fcm-1"));

    // Two arriving together both count.
    client->foreground.add(pushWith({{QStringLiteral("badge"), QStringLiteral("x")}}));
    client->foreground.add(pushWith({{QStringLiteral("badge"), QStringLiteral("x")}}));
    testkit::settle(clock);
    EXPECT_TRUE(badgeBecomes(10));
    testkit::drainEvents();
    EXPECT_EQ(storedBadge(), 10);
}

TEST_F(FirebaseNotificationServiceTest, theBadgeCountsDownPastZeroAndClearsOnlyWhenEnabled)
{
    testkit::runTask(badge->newBadgeFromNotification(1));
    testkit::runTask(badge->plusOneBadge(-2));
    EXPECT_EQ(storedBadge(), -1);
    client->settings = AuthorizationStatus::denied;
    testkit::runTask(badge->clearBadge());
    EXPECT_EQ(storedBadge(), -1);
    client->settings = AuthorizationStatus::provisional;
    testkit::runTask(badge->clearBadge());
    EXPECT_EQ(storedBadge(), std::nullopt);
}

TEST_F(FirebaseNotificationServiceTest, openedNotificationsAreDebouncedAndRepeatsDropped)
{
    testkit::runTask(service->init());
    std::vector<std::optional<QString>> opened;
    Subscription listening = service->onNotificationOpened().listen(
        [&](const NotificationData& n) { opened.push_back(n.messageId); });
    auto open = [&](const char* id) {
        client->opened.add(pushWith({{QStringLiteral("message_guid"), QString::fromLatin1(id)}}));
        testkit::settle(clock);
    };
    const QString sameId = QStringLiteral("Push Notification Same Message ID");

    open("a");
    clock.advance(50ms);
    open("a");
    clock.advance(100ms);
    testkit::settle(clock);
    EXPECT_EQ(opened, (std::vector<std::optional<QString>>{QStringLiteral("a")}));
    EXPECT_FALSE(eventNames().contains(sameId));

    open("a");
    clock.advance(200ms);
    testkit::settle(clock);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(eventNames().count(sameId), 1);

    open("b");
    clock.advance(200ms);
    open("c");
    clock.advance(200ms);
    testkit::settle(clock);
    EXPECT_EQ(opened, (std::vector<std::optional<QString>>{QStringLiteral("a"), QStringLiteral("b"),
                                                           QStringLiteral("c")}));
    EXPECT_EQ(eventNames().count(sameId), 1);

    // A later listener gets the latest opened notification, 100 ms after it listened.
    std::vector<std::optional<QString>> late;
    Subscription lateListening = service->onNotificationOpened().listen(
        [&](const NotificationData& n) { late.push_back(n.messageId); });
    testkit::settle(clock);
    clock.advance(99ms);
    testkit::settle(clock);
    EXPECT_TRUE(late.empty());
    clock.advance(1ms);
    testkit::settle(clock);
    EXPECT_EQ(late, (std::vector<std::optional<QString>>{QStringLiteral("c")}));
}

TEST_F(FirebaseNotificationServiceTest, noEventCarriesTheDeviceToken)
{
    const QString token = QStringLiteral("device-token-3f9a");
    client->deviceToken = std::optional<QString>(token);
    const RemoteMessage message =
        pushWith({{QStringLiteral("message_guid"), QStringLiteral("m9")}});
    testkit::runTask(FirebaseNotificationService::onFirebaseBackgroundNotification(
        message, analytics, client, clock));
    EXPECT_EQ(
        property(QStringLiteral("Push Notification Received"), QStringLiteral("fcm_token_present")),
        QStringLiteral("true"));
    EXPECT_EQ(
        property(QStringLiteral("Push Notification Received"), QStringLiteral("is_background")),
        QStringLiteral("true"));

    // A token that does not come within 5 s counts as none.
    analyticsClient->clear();
    client->tokenHangs = true;
    auto task = FirebaseNotificationService::onFirebaseBackgroundNotification(message, analytics,
                                                                              client, clock);
    bool done = false;
    auto waiting = [](QCoro::Task<void> t, bool* flag) -> QCoro::Task<void> {
        co_await std::move(t);
        *flag = true;
    }(std::move(task), &done);
    testkit::settle(clock);
    clock.advance(4999ms);
    testkit::settle(clock);
    EXPECT_FALSE(done);
    clock.advance(1ms);
    testkit::settle(clock);
    EXPECT_TRUE(done);
    EXPECT_EQ(
        property(QStringLiteral("Push Notification Received"), QStringLiteral("fcm_token_present")),
        QStringLiteral("false"));

    for (const auto& call : analyticsClient->calls()) {
        for (const auto& [key, value] : call.properties) {
            EXPECT_FALSE(value && value->contains(token)) << key.toStdString();
        }
    }
}

TEST_F(FirebaseNotificationServiceTest, aGrantedPermissionRequestsTheTokenAndIdentifiesTheUser)
{
    testkit::runTask(repository->saveUserProfile(
        MyProfile{.id = QStringLiteral("u1"), .firstName = QStringLiteral("Ada")}));
    testkit::runTask(service->requestNotificationPermissions());
    EXPECT_EQ(tokenRequestsOfTheRepository, 1);
    EXPECT_TRUE(eventNames().contains(QStringLiteral("Push Notification Setup Finished")));
    const auto calls = analyticsClient->calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.back().kind, telemetry::RecordingAnalyticsClient::Call::Kind::identify);
    EXPECT_EQ(calls.back().property(QStringLiteral("push_notification_status")),
              QStringLiteral("AuthorizationStatus.authorized"));

    analyticsClient->clear();
    client->permission = std::unexpected(OndrelError{.message = QStringLiteral("refused")});
    testkit::runTask(service->requestNotificationPermissions());
    EXPECT_EQ(tokenRequestsOfTheRepository, 1);
    EXPECT_EQ(eventNames(),
              QStringList{QStringLiteral("Push Notification Setup Permission Error")});
    EXPECT_EQ(analyticsClient->calls().back().property(QStringLiteral("push_notification_status")),
              QStringLiteral("AuthorizationStatus.notDetermined"));
}

} // namespace
} // namespace ondrel

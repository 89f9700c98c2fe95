// The data half of the start-up binding on real store files: what it registers, the sign-out
// walk over every registered store and the offline queue, and a second account afterwards.
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_request_manager.h"
#include "api/testing/http_stack_fixture.h"
#include "app/core/application/data_wiring.h"
#include "app/core/application/offline_cache_rebuild.h"
#include "app/core/websocket/message_web_socket.h"
#include "app/core/websocket/web_socket_wiring.h"
#include "data/contacts/contact_repository_impl.h"
#include "data/conversations/instrumented_channel_repository_impl.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/messages/repository/message_repository_wiring.h"
#include "data/messages/store/message_store_fixture.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "data/sync/offline/api_request_queue_impl.h"
#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"
#include "data/sync/sync_test_fixture.h"
#include "domain/messages/local_pending_message_data_source.h"
#include "domain/messages/message_send_queue.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/locator/locator.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <gtest/gtest.h>

namespace ondrel::data_wiring_testing {

using namespace std::chrono_literals;

class DataWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        locator.registerSingleton<LocalRepository>(preferences.repository);
        locator.registerSingleton<InstrumentationRegistry>(
            std::make_shared<InstrumentationRegistry>());
        locator.registerSingleton<NetworkRequestManager>(
            std::shared_ptr<NetworkRequestManager>(std::shared_ptr<void>(), &requests));
        locator.registerSingleton<OndrelApi>(
            std::shared_ptr<OndrelApi>(std::shared_ptr<void>(), &facade.api));
        locator.registerSingleton<Analytics>(
            std::make_shared<Analytics>(std::make_shared<telemetry::RecordingAnalyticsClient>()));
        locator.registerSingleton<InternetConnectivityProvider>(
            std::make_shared<sync_testing::FakeConnectivity>());
        locator.registerSingleton<HttpClient>(
            std::shared_ptr<HttpClient>(std::shared_ptr<void>(), &client), {},
            QStringLiteral("plainHttpClient"));
        ASSERT_FALSE(testkit::runTask(openDataStores(&locator, &clock, dataFolder())));
        registerDataLayer(locator, clock, dataFolder());
        addLogoutRepositories(locator);
    }
    void TearDown() override
    {
        locator.reset();
        testkit::drainEvents();
    }
    QString dataFolder() const { return folder.path() + QStringLiteral("/data"); }

    template <typename T> T run(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }

    void signIn(const QString& user)
    {
        preferences.signIn(user);
        locator.get<InstrumentedChannelRepositoryImpl>()->setMyMemberId(user);
    }

    // What the signed-in account can read of each store.
    struct Seen
    {
        bool message = false;
        int conversations = 0;
        int pending = 0;
        int queued = 0;
        int contacts = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen seen()
    {
        auto messages =
            locator.get<MessageRepositoryImpl>(QString::fromLatin1(kMessageRepositoryImplName));
        auto conversations = run(locator.get<LocalConversationDataSourceImpl>()->readAll());
        auto pending = run(locator.get<LocalPendingMessageDataSource>()->readAll());
        auto queued =
            run(SembastLocalApiRequestQueueDataSource(*locator.get<docstore::DocumentDatabase>())
                    .getAll());
        auto contacts = run(locator.get<ContactRepository>()->getAllLocal());
        return Seen{.message = run(messages->readOne(QStringLiteral("m1"))).has_value(),
                    .conversations = conversations ? static_cast<int>(conversations->size()) : -1,
                    .pending = pending ? static_cast<int>(pending->size()) : -1,
                    .queued = queued ? static_cast<int>(queued->size()) : -1,
                    .contacts = contacts ? static_cast<int>(contacts->size()) : -1};
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    sync_testing::Preferences preferences{folder.path()};
    NetworkCircuitBreaker breaker{clock, {}, {}};
    NetworkRequestManager requests{clock, [] { return 0.5; }, &breaker};
    // Nothing here reaches the service.
    HttpClient client{HttpClientOptions{.baseUrl = QStringLiteral("http://127.0.0.1:9")}, clock};
    ondrel::testing::FacadeOverClient facade{client, QStringLiteral("http://127.0.0.1:9")};
    Locator locator;
};

TEST_F(DataWiringTest, SignOutEmptiesEveryRegisteredStoreAndTheNextAccountSeesNothing)
{
    signIn(QStringLiteral("alice"));
    auto messages =
        locator.get<MessageRepositoryImpl>(QString::fromLatin1(kMessageRepositoryImplName));
    ASSERT_FALSE(run(messages->store(message_store_testing::messageOf(QStringLiteral("m1")))));
    ASSERT_FALSE(run(locator.get<LocalConversationDataSourceImpl>()->bulkUpsert(
        {Channel{.workspaceGuid = QStringLiteral("w1"),
                 .channelGuid = QStringLiteral("c1"),
                 .channelName = QStringLiteral("Team")}})));
    ASSERT_FALSE(run(locator.get<LocalPendingMessageDataSource>()->upsert(PendingMessage{
        .channelGuid = QStringLiteral("c1"), .uniqueMessageId = QStringLiteral("p1")})));
    ASSERT_FALSE(
        run(SembastLocalApiRequestQueueDataSource(*locator.get<docstore::DocumentDatabase>())
                .insert(OndrelApiRequest{.id = QStringLiteral("r1"),
                                         .path = QStringLiteral("/action-items")})));
    Contact person;
    person.userId = QStringLiteral("carol");
    ASSERT_FALSE(run(locator.get<ContactRepository>()->saveContacts(
        {Contact::make(person, QStringLiteral("Carol"), std::nullopt, std::nullopt)}, false)));
    ASSERT_EQ(
        seen(),
        (Seen{.message = true, .conversations = 1, .pending = 1, .queued = 1, .contacts = 1}));

    ASSERT_FALSE(run(preferences.repository->clearAll()));
    EXPECT_EQ(seen(), Seen{});
    signIn(QStringLiteral("bob"));
    EXPECT_EQ(seen(), Seen{});
}

TEST_F(DataWiringTest, ARebuildOverTheWipeKeepsTheUnsentWorkUnlessToldAndRePrimes)
{
    signIn(QStringLiteral("alice"));
    auto messages =
        locator.get<MessageRepositoryImpl>(QString::fromLatin1(kMessageRepositoryImplName));
    ASSERT_FALSE(run(messages->store(message_store_testing::messageOf(QStringLiteral("m1")))));
    ASSERT_FALSE(run(locator.get<LocalPendingMessageDataSource>()->upsert(PendingMessage{
        .channelGuid = QStringLiteral("c1"), .uniqueMessageId = QStringLiteral("p1")})));
    BehaviorSubject<bool> fetched{true};
    int primings = 0;
    bool offline = true;
    OfflineCacheRebuild rebuild({.wipe = locator.get<OfflineCacheWipe>(),
                                 .resetStartup = [&] { fetched.add(false); },
                                 .fetchResourcesAfterLogin = [&]() -> QCoro::Task<void> {
                                     ++primings;
                                     co_return;
                                 },
                                 .conversationsFetched = [&] { return fetched.stream(); },
                                 .isOffline = [&] { return offline; }},
                                clock);

    EXPECT_EQ(run(rebuild.start()), OfflineCacheRebuildRefusal::offline);
    EXPECT_EQ(seen(), (Seen{.message = true, .conversations = 0, .pending = 1, .queued = 0}));

    offline = false;
    EXPECT_EQ(run(rebuild.start()), std::nullopt);
    EXPECT_EQ(seen(), (Seen{.message = false, .conversations = 0, .pending = 1, .queued = 0}));
    EXPECT_TRUE(rebuild.isRebuildInProgress());
    EXPECT_EQ(primings, 1);
    fetched.add(true);
    testkit::settle(clock);
    EXPECT_FALSE(rebuild.isRebuildInProgress());

    // Told to clear the unsent work too.
    EXPECT_EQ(run(rebuild.start(true)), std::nullopt);
    EXPECT_EQ(seen().pending, 0);
}

TEST_F(DataWiringTest, TheDispatcherIsOneInstanceAndRefusesWhatIsNotBuiltYet)
{
    auto dispatcher = locator.get<NetworkRequestDispatcher>();
    EXPECT_EQ(dispatcher, locator.get<NetworkRequestDispatcher>());
    const VoidResult refused = dispatcher->trigger(RequestType::processAppUpdates);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->message.contains(QStringLiteral("no UpdatesSyncManager is registered")));
    EXPECT_FALSE(dispatcher->trigger(RequestType::loadRecentMessages));
    // The cursor chain answers for every store link.
    auto cursors = locator.get<RequestTimeInfoRepository>();
    EXPECT_TRUE(run(cursors->getAllRequestTimeInfo()).has_value());
}

TEST_F(DataWiringTest, TheSocketConsumersAreMadeOnceOverTheRegisteredRepository)
{
    registerWebSocketProvider(locator, clock, [] { return QStringLiteral("http://127.0.0.1:9"); });
    registerSocketConsumers(locator, clock);
    initSocketConsumers(locator);
    initSocketConsumers(locator);
    EXPECT_EQ(locator.get<MessageWebSocket>(), locator.get<MessageWebSocket>());
    disposeSocketConsumers(locator);
}

class RecordingSendQueue final : public MessageSendQueue
{
public:
    std::vector<SendQueueStartReason> starts;
    Stream<QHash<QString, QString>> idSwapMap() override { return {}; }
    QCoro::Task<void> startProcessing(SendQueueStartReason reason) override
    {
        starts.push_back(reason);
        co_return;
    }
};

TEST_F(DataWiringTest, AfterSignInTheSendQueueStartsAsTheApplicationInitialised)
{
    auto sending = std::make_shared<RecordingSendQueue>();
    locator.registerSingleton<MessageSendQueue>(sending);
    signIn(QStringLiteral("alice"));
    testkit::runTask(startAfterSignIn(&locator));
    EXPECT_EQ(sending->starts,
              std::vector<SendQueueStartReason>{SendQueueStartReason::appInitialized});
}

} // namespace ondrel::data_wiring_testing

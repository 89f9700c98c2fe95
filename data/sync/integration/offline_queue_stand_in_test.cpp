// The offline request queue against the stand-in service: a request made while offline is
// replayed when the device is back, fails while the service is down, and is delivered exactly
// once when the service is back.
#include "api/auth/auth_credential_resolver.h"
#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_manager.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/integration/stand_in_fixture.h"
#include "data/sync/offline/api_request_queue_impl.h"
#include "data/sync/offline/enqueue_request.h"
#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"
#include "data/sync/sync_test_fixture.h"

using namespace ondrel;
using namespace ondrel::sync_testing;

namespace {

class OfflineQueueAgainstStandIn : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        http.addInterceptor(std::make_shared<ScopeHeader>(scope));
        auto db = testkit::runTask(
            docstore::DocumentDatabase::open(folder.file(QStringLiteral("queue.db"))));
        ASSERT_TRUE(db.has_value());
        database = *db;
        queue = std::make_shared<ApiRequestQueueImpl>(ApiRequestQueueImpl::Dependencies{
            .local = std::make_shared<SembastLocalApiRequestQueueDataSource>(database),
            .connectivity = connectivity,
            .credentials = std::make_shared<AuthCredentialResolver>(
                std::make_shared<NoSession>(), std::make_shared<ServiceToken>(), clock),
            .http = &http,
            .baseUrl = [this] { return replayBase.isEmpty() ? baseUrl() : replayBase; },
            .currentUserId = [] { return std::optional<QString>(QStringLiteral("me")); },
            .clock = &clock});
    }
    void TearDown() override
    {
        queue.reset();
        testkit::runTask(database.close());
    }
    void goOnline(InternetStatus status)
    {
        connectivity->current.add(status);
        testkit::drainEvents();
        ASSERT_TRUE(testkit::waitUntil([this] { return !queue->isProcessing(); }));
    }

    // A stand-in of this test's own, started and stopped at will (the shared one keeps running).
    static std::unique_ptr<testkit::StandInService> startOwnService()
    {
        const QByteArray shared = qgetenv("ONDREL_SERVICE_INFO");
        qunsetenv("ONDREL_SERVICE_INFO");
        auto own = std::make_unique<testkit::StandInService>();
        if (!shared.isEmpty()) {
            qputenv("ONDREL_SERVICE_INFO", shared);
        }
        return own;
    }
    // Where the environment's base URL points; the shared stand-in when empty.
    QString replayBase;
    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    HttpClient http{HttpClientOptions{}, clock};
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    docstore::DocumentDatabase database;
    std::shared_ptr<ApiRequestQueueImpl> queue;
};

TEST_F(OfflineQueueAgainstStandIn, ARequestQueuedOfflineIsDeliveredOnceWhenTheServiceIsBack)
{
    queue->startProcessing();
    EnqueueRequest enqueue(queue);
    enqueue.call(OndrelApiRequest{.id = QStringLiteral("req-1"),
                                  .method = HttpMethod::delete_,
                                  .path = QStringLiteral("/v3/messages/m1"),
                                  .headers = {},
                                  .body = {},
                                  .userId = {},
                                  .queuedAt = 0});
    testkit::drainEvents();
    EXPECT_TRUE(received("/v3/messages/m1").empty()) << "nothing is sent while offline";

    // The device is back but the service is not: it answers 503. (A dropped connection would
    // not do here: the network layer itself sends a DELETE again once when that happens.)
    script("DELETE", "/v3/messages/m1", 503, {{"message", "unavailable"}});
    script("DELETE", "/v3/messages/m1", 204);
    goOnline(InternetStatus::connectedWifi);
    ASSERT_EQ(received("/v3/messages/m1").size(), 1u);
    ASSERT_EQ(queue->queuedRequests().size(), 1) << "a failed request stays queued";

    // The service is back: the next connected status delivers it.
    goOnline(InternetStatus::notConnected);
    goOnline(InternetStatus::connectedEthernet);
    const auto delivered = received("/v3/messages/m1");
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1]["method"], "DELETE");
    EXPECT_EQ(delivered[1]["headers"]["hvtoken"], "hv-current");
    EXPECT_TRUE(queue->queuedRequests().isEmpty());

    // Delivered means delivered once.
    goOnline(InternetStatus::notConnected);
    goOnline(InternetStatus::connectedWifi);
    EXPECT_EQ(received("/v3/messages/m1").size(), 2u);
    EXPECT_EQ(logs.containing(QStringLiteral("All Queued Requests Successfully Called")).size(),
              1u);
}

TEST_F(OfflineQueueAgainstStandIn, ARequestQueuedWhileTheServiceIsStoppedIsReplayedOnceItRuns)
{
    std::unique_ptr<testkit::StandInService> own = startOwnService();
    ASSERT_TRUE(own->isRunning()) << own->errorString().toStdString();
    replayBase = own->baseUrl().toString();
    own.reset(); // the service is down: nothing answers at its address

    queue->startProcessing();
    EnqueueRequest(queue).call(OndrelApiRequest{.id = QStringLiteral("req-down"),
                                                .method = HttpMethod::post,
                                                .path = QStringLiteral("/v3/labels/l1/messages"),
                                                .headers = {},
                                                .body = docstore::makeValue({{"message_id", "m1"}}),
                                                .userId = {},
                                                .queuedAt = 0});
    goOnline(InternetStatus::connectedWifi);
    ASSERT_EQ(queue->queuedRequests().size(), 1) << "refused connections leave it queued";
    EXPECT_FALSE(logs.containing(QStringLiteral("1 Queued Requests Failed")).empty());

    // The service runs again (the environment's base URL names it) and the device reconnects.
    own = startOwnService();
    ASSERT_TRUE(own->isRunning()) << own->errorString().toStdString();
    replayBase = own->baseUrl().toString();
    script("POST", "/v3/labels/l1/messages", 200, {{"ok", true}}, false, replayBase);
    goOnline(InternetStatus::notConnected);
    goOnline(InternetStatus::connectedMobile);
    auto delivered = received("/v3/labels/l1/messages", replayBase);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]["method"], "POST");
    EXPECT_EQ(nlohmann::ordered_json::parse(delivered[0]["body"].get<std::string>()),
              (nlohmann::ordered_json{{"message_id", "m1"}}));
    EXPECT_TRUE(queue->queuedRequests().isEmpty());

    goOnline(InternetStatus::notConnected);
    goOnline(InternetStatus::connectedWifi);
    EXPECT_EQ(received("/v3/labels/l1/messages", replayBase).size(), 1u) << "replayed once";
}

} // namespace

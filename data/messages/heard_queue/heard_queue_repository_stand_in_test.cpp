// The heard-position queue against the stand-in service over loopback HTTP, its items in a real
// document file and its timers on a virtual clock: items survive a restart, each position goes
// out once with at most three in flight, and answers decide between dropping, backing off and
// pausing.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "data/core/data_core_test_fixture.h"
#include "data/messages/heard_queue/heard_queue_repository_impl.h"
#include "domain/messages/message.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

class HeardQueueOnTheStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        openStore();
    }
    void TearDown() override
    {
        if (repo) {
            testkit::runTask(repo->endProcessing(false));
            testkit::waitUntil([&] { return repo->inFlightCount() == 0; });
            clock.advance(2s);
            repo.reset();
        }
        closeStore();
    }

    void openStore()
    {
        auto opened = testkit::runTask(
            docstore::DocumentDatabase::open(folder.path() + QStringLiteral("/heard.db")));
        ASSERT_TRUE(opened.has_value());
        database = *opened;
        local = std::make_shared<LocalHeardQueueDataSourceImpl>(database);
    }
    void closeStore()
    {
        local.reset();
        if (!database.isNull()) {
            testkit::runTask(database.close());
            database = {};
        }
    }
    void makeQueue(NetworkStatus status)
    {
        network = std::make_unique<BehaviorSubject<NetworkStatus>>(status);
        repo = std::make_shared<HeardQueueRepositoryImpl>(
            HeardQueueRepositoryImpl::Deps{.api = &facade.api,
                                           .local = local,
                                           .networkStatus = network->stream(),
                                           .logger = nullptr},
            clock);
    }

    Json get(const QString& path)
    {
        HttpRequest request = control.newRequest(QStringLiteral("GET"), path);
        request->baseUrl = service->baseUrl().toString();
        HttpResult result = testkit::runTask(control.fetch(request));
        EXPECT_TRUE(result.has_value()) << path.toStdString();
        return result ? result->body.json() : Json();
    }
    void script(Json answer)
    {
        answer["method"] = "PUT";
        answer["path"] = "*";
        HttpRequest request =
            control.newRequest(QStringLiteral("POST"), QStringLiteral("/__control/script"));
        request->baseUrl = service->baseUrl().toString();
        request->body = HttpBody::fromJson(answer);
        ASSERT_TRUE(testkit::runTask(control.fetch(request)).has_value());
    }
    // The PUTs the service received, scripted answers included.
    int heardRequests()
    {
        int count = 0;
        for (const Json& request : get(QStringLiteral("/__control/requests"))) {
            count += request.value("method", "") == "PUT" ? 1 : 0;
        }
        return count;
    }
    // The positions the heard route recorded.
    Json recorded() { return get(QStringLiteral("/__control/heard")); }

    MessageHeardQueueItem itemOf(const char* messageId, qint64 positionMs, bool completed = false)
    {
        Message message;
        message.messageId = QString::fromUtf8(messageId);
        message.workspaceGuid = QStringLiteral("w1");
        message.conversationId = QStringLiteral("c1");
        return MessageHeardQueueItem::heardPositionChanged(message, positionMs, completed, clock);
    }
    void enqueue(MessageHeardQueueItem item) { testkit::runTask(repo->enqueue(std::move(item))); }
    QList<MessageHeardQueueItem> stored()
    {
        auto items = testkit::runTask(local->readAll());
        EXPECT_TRUE(items.has_value());
        return items.value_or(QList<MessageHeardQueueItem>());
    }
    // Lets the sends under way reach the service and come back.
    void answered()
    {
        ASSERT_TRUE(testkit::waitUntil([&] { return repo->inFlightCount() == 0; }));
    }
    // One pass of the loop, then its sends.
    void pass(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::drainEvents();
        answered();
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    ondrel::testing::RecordedLogs logs;
    QByteArray scope = testkit::StandInService::newScope();
    testkit::TempFolder folder;
    VirtualClock clock;
    SystemClock systemClock;
    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    HttpClient control{HttpClientOptions{}, breakerClock};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, systemClock);
    ondrel::testing::FacadeOverClient facade{*client, service->baseUrl().toString(), nullptr,
                                             &breaker};
    docstore::DocumentDatabase database;
    std::shared_ptr<LocalHeardQueueDataSourceImpl> local;
    std::unique_ptr<BehaviorSubject<NetworkStatus>> network;
    std::shared_ptr<HeardQueueRepositoryImpl> repo;
};

TEST_F(HeardQueueOnTheStandIn, ItemsSurviveARestartAndGoOutOnceThreeAtATime)
{
    // Offline: the positions are only stored. A later position of m1 replaces the first.
    makeQueue(NetworkStatus::disconnectedOrFailing);
    // An id with a slash goes into the path as one encoded segment.
    for (const char* id : {"m1", "m2", "m3", "m4", "m5/x"}) {
        enqueue(itemOf(id, 1000));
    }
    enqueue(itemOf("m1", 4200, true));
    pass(1s);
    EXPECT_FALSE(repo->isRunning());
    EXPECT_EQ(heardRequests(), 0);
    EXPECT_EQ(stored().size(), 5);
    EXPECT_EQ(testkit::runTask(repo->getHeardQueueSize()),
              testkit::runTask(local->getSize()).value_or(-1));
    repo.reset();
    closeStore();

    // Restarted online: three go out on the first pass, the other two on the next.
    openStore();
    makeQueue(NetworkStatus::connected);
    testkit::runTask(repo->beginProcessing());
    ASSERT_TRUE(testkit::waitUntil([&] { return repo->inFlightCount() > 0; }));
    EXPECT_EQ(repo->inFlightCount(), 3);
    answered();
    EXPECT_EQ(heardRequests(), 3);
    pass(100ms);
    EXPECT_EQ(heardRequests(), 5);
    pass(100ms);
    EXPECT_FALSE(repo->isRunning()); // nothing stored, nothing in flight
    EXPECT_TRUE(stored().isEmpty());

    const Json positions = recorded();
    ASSERT_EQ(positions.size(), 5u);
    std::map<std::string, Json> byMessage;
    for (const Json& p : positions) {
        byMessage[p["message_id"].get<std::string>()] = p;
    }
    EXPECT_EQ(byMessage.size(), 5u); // each once
    EXPECT_EQ(byMessage["m1"]["ms"], 4200);
    EXPECT_EQ(byMessage["m1"]["completed"], true);
    EXPECT_EQ(byMessage["m2"]["workspace_id"], "w1");
    EXPECT_EQ(byMessage.count("m5/x"), 1u);
    EXPECT_EQ(testkit::runTask(repo->getHeardQueueSize()), 2); // "[]"
}

TEST_F(HeardQueueOnTheStandIn, ServerErrorsBackOffAndTheNetworkMakesItemsDue)
{
    makeQueue(NetworkStatus::connected);
    script({{"status", 503}, {"times", 2}});
    enqueue(itemOf("m1", 700));
    testkit::drainEvents();
    answered();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].retryCount, 1);
    EXPECT_TRUE(stored()[0].lastAttemptAt.has_value());

    // Not again before 10 s.
    for (int i = 0; i < 9; ++i) {
        pass(1s);
    }
    EXPECT_EQ(heardRequests(), 1);
    pass(1s);
    pass(1s);
    EXPECT_EQ(heardRequests(), 2);
    EXPECT_EQ(stored()[0].retryCount, 2);

    // The network drops and returns: the item is due at once and keeps its count.
    network->add(NetworkStatus::disconnectedOrFailing);
    pass(1s);
    EXPECT_FALSE(repo->isRunning());
    network->add(NetworkStatus::connected);
    ASSERT_TRUE(testkit::waitUntil([&] { return repo->inFlightCount() > 0; }));
    answered();
    EXPECT_EQ(heardRequests(), 3);
    pass(100ms);
    EXPECT_TRUE(stored().isEmpty()); // the third answer was the route's own
    EXPECT_EQ(recorded().size(), 1u);

    // A newer position keeps the back-off of the one it replaces.
    script({{"status", 429}});
    enqueue(itemOf("m2", 10));
    testkit::drainEvents();
    answered();
    testkit::runTask(repo->endProcessing(false));
    enqueue(itemOf("m2", 20));
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].positionMs, 20);
    EXPECT_EQ(stored()[0].retryCount, 1);
}

TEST_F(HeardQueueOnTheStandIn, AnswersDecideTheItemsFate)
{
    makeQueue(NetworkStatus::connected);
    // A plain client error drops the position for good.
    script({{"status", 404}});
    enqueue(itemOf("gone", 1));
    testkit::drainEvents();
    answered();
    EXPECT_TRUE(stored().isEmpty());
    pass(100ms);
    EXPECT_FALSE(repo->isRunning());

    // A 403 that asks for a forced logout pauses like a 401; a new enqueue starts again.
    script({{"status", 403}, {"body", {{"force_logout", true}}}});
    enqueue(itemOf("blocked", 2));
    testkit::drainEvents();
    answered();
    EXPECT_EQ(stored().size(), 1);
    pass(100ms);
    EXPECT_FALSE(repo->isRunning());
    EXPECT_EQ(logs.containing(QStringLiteral("Heard queue paused")).size(), 1u);
    script({{"status", 401}});
    enqueue(itemOf("blocked", 3));
    EXPECT_TRUE(repo->isRunning());
    pass(11s); // the back-off of the first failure, then the 401
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].retryCount, 2);
    pass(100ms);
    EXPECT_FALSE(repo->isRunning());
    EXPECT_EQ(logs.containing(QStringLiteral("Heard queue paused")).size(), 2u);
    enqueue(itemOf("blocked", 4));
    pass(21s); // the second failure waits 20 s
    EXPECT_TRUE(stored().isEmpty());

    // A send that takes longer than 30 s counts as a failed attempt.
    script({{"status", 200}, {"delayMs", 3000}});
    enqueue(itemOf("slow", 4));
    clock.advance(1s); // the loop's next pass
    ASSERT_TRUE(testkit::waitUntil([&] { return repo->inFlightCount() == 1; }));
    clock.advance(30s);
    testkit::drainEvents();
    answered();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].retryCount, 1);
    // The late answer is dropped when it comes.
    EXPECT_TRUE(testkit::waitUntil([&] { return client->transport().activeTransfers() == 0; }));
    testkit::drainEvents();
    EXPECT_EQ(stored()[0].retryCount, 1);
}

TEST_F(HeardQueueOnTheStandIn, TheSessionTeardownDropsPositionsAndLeftovers)
{
    makeQueue(NetworkStatus::disconnectedOrFailing);
    enqueue(itemOf("kept", 1));
    testkit::runTask(repo->endProcessing(true));
    enqueue(itemOf("late", 2)); // the session ended: not stored
    EXPECT_EQ(stored().size(), 1);
    EXPECT_FALSE(testkit::runTask(repo->resumeAfterTeardown(true)).has_value());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(logs.containing(QStringLiteral("[HeardQueue] Dropped 1 row(s)")).size(), 1u);
    enqueue(itemOf("after", 3));
    EXPECT_EQ(stored().size(), 1);
}

TEST(HeardQueueItemTest, StoredFormAndRetryDelays)
{
    VirtualClock clock;
    MessageHeardQueueItem item{.id = QStringLiteral("heard:m:position"),
                               .converationId = QString(),
                               .workspaceId = QStringLiteral("w"),
                               .messageId = QStringLiteral("m"),
                               .positionMs = 5,
                               .createdAt = DateTime::fromMillisecondsSinceEpoch(1000, false),
                               .completed = true,
                               .retryCount = 2,
                               .lastAttemptAt = std::nullopt};
    const Json json = item.toJson();
    EXPECT_EQ(json.dump(), R"({"id":"heard:m:position","workspaceId":"w","messageId":"m",)"
                           R"("positionMs":5,"createdAt":1000,"retryCount":2,)"
                           R"("converationId":"","completed":true,"lastAttemptAt":null})");
    EXPECT_EQ(*MessageHeardQueueItem::fromJson(json), item);
    Json bare = json;
    bare.erase("completed");
    bare.erase("lastAttemptAt");
    EXPECT_FALSE(MessageHeardQueueItem::fromJson(bare)->completed);
    bare.erase("messageId");
    EXPECT_FALSE(MessageHeardQueueItem::fromJson(bare).has_value());

    const std::vector<std::pair<qint64, qint64>> delays{{-1, 5},  {0, 5},   {1, 10},  {2, 20},
                                                        {5, 160}, {6, 300}, {40, 300}};
    for (const auto& [count, seconds] : delays) {
        EXPECT_EQ(HeardQueueRepositoryImpl::retryDelay(count), std::chrono::seconds(seconds))
            << count;
    }
    EXPECT_EQ(responseStatusText(ResponseStatus::sessionBlocked),
              QStringLiteral("ResponseStatus.sessionBlocked"));
}

} // namespace

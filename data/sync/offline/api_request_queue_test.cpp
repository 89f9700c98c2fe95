// The offline request queue against a scripted loopback server, on a real document-store file:
// replay order and headers, the failure count that discards the queue, the one bearer refresh,
// restarts, and replays that follow the current environment and account.
#include "api/auth/auth_credential_resolver.h"
#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_manager.h"
#include "api/http/http_client.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/offline/api_request_queue_impl.h"
#include "data/sync/offline/enqueue_request.h"
#include "data/sync/offline/ondrel_api_request_mapper.h"
#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"
#include "data/sync/sync_test_fixture.h"
#include "domain/session/internet_connectivity_provider.h"
#include "platform/async/clock.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace std::chrono_literals;
using sync_testing::FakeConnectivity;
using testkit::ScriptedResponse;

namespace {

class FakeSession final : public KeycloakSessionManager
{
public:
    std::optional<QString> token;
    std::optional<QString> refreshTo;
    int refreshes = 0;

    std::optional<QString> accessToken() const override { return token; }
    QCoro::Task<std::optional<QString>> ensureSessionRestored() override { co_return token; }
    QCoro::Task<KeycloakRefreshOutcome> refreshSession() override
    {
        ++refreshes;
        if (!refreshTo) {
            co_return KeycloakRefreshOutcome::noUser();
        }
        token = refreshTo;
        co_return KeycloakRefreshOutcome::user(token);
    }
    bool isAccessTokenExpiring() const override { return false; }
    bool hasNoSessionAfterInit() const override { return !token; }
};

class FakeCredentials final : public CredentialStore
{
public:
    bool keycloak = false;
    std::optional<QString> hvToken = u"service-token"_qs;
    bool isKeycloakSession() const override { return keycloak; }
    std::optional<QString> getHvToken() const override { return hvToken; }
    QCoro::Task<void> removeAllTokens() override { co_return; }
    bool hasStoredProfile() const override { return true; }
    QCoro::Task<void> removeMyProfile() override { co_return; }
};

class OfflineQueue : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void open()
    {
        auto db = testkit::runTask(
            docstore::DocumentDatabase::open(folder.file(u"ondrel_api_request_queue.db"_qs)));
        ASSERT_TRUE(db.has_value());
        database = *db;
        local = std::make_shared<SembastLocalApiRequestQueueDataSource>(database);
        queue = std::make_shared<ApiRequestQueueImpl>(
            ApiRequestQueueImpl::Dependencies{.local = local,
                                              .connectivity = connectivity,
                                              .credentials = resolver,
                                              .http = &http,
                                              .baseUrl = [this] { return baseUrl; },
                                              .currentUserId = [this] { return userId; },
                                              .clock = &clock});
    }
    void close()
    {
        queue.reset();
        local.reset();
        testkit::runTask(database.close());
    }
    void restart()
    {
        testkit::runTask(database.flush());
        close();
        open();
    }

    OndrelApiRequest request(QString id, HttpMethod method = HttpMethod::delete_,
                             QString path = u"/v3/messages/m1"_qs)
    {
        return OndrelApiRequest{.id = std::move(id),
                                .method = method,
                                .path = std::move(path),
                                .headers = {{u"Content-Type"_qs, u"application/json"_qs}},
                                .body = {},
                                .userId = {},
                                .queuedAt = 0};
    }
    void enqueue(OndrelApiRequest r)
    {
        queue->enqueue(std::move(r));
        clock.advance(1ms);
        testkit::drainEvents();
        testkit::runTask(database.flush());
    }
    VoidResult pass() { return testkit::runTask(queue->processQueue()); }
    QStringList storedIds()
    {
        auto all = testkit::runTask(local->getAll());
        QStringList ids;
        for (const auto& r : all.value_or(QList<OndrelApiRequest>{})) {
            ids.append(r.id);
        }
        return ids;
    }
    QStringList queuedIds() const
    {
        QStringList ids;
        for (const auto& r : queue->queuedRequests()) {
            ids.append(r.id);
        }
        return ids;
    }
    QList<QByteArray> sentPaths() const
    {
        QList<QByteArray> paths;
        for (const auto& r : server.requests()) {
            paths.append(r.path);
        }
        return paths;
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    testkit::ScriptedHttpServer server;
    QString baseUrl = server.baseUrl().toString();
    std::optional<QString> userId = u"me"_qs;
    HttpClient http{HttpClientOptions{}, clock};
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<FakeCredentials> credentials = std::make_shared<FakeCredentials>();
    std::shared_ptr<AuthCredentialResolver> resolver =
        std::make_shared<AuthCredentialResolver>(session, credentials, clock);
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    docstore::DocumentDatabase database;
    std::shared_ptr<SembastLocalApiRequestQueueDataSource> local;
    std::shared_ptr<ApiRequestQueueImpl> queue;
};

TEST_F(OfflineQueue, FailuresAreCountedAtEveryFifthRequest)
{
    struct Case
    {
        const char* name;
        QList<int> statuses;
        int sent;
        bool cleared;
        int keptAfter;
    };
    const Case cases[] = {
        {"four failures keep all four", {500, 500, 500, 500}, 4, false, 4},
        {"five failures of seven discard the queue",
         {500, 500, 500, 500, 500, 200, 200},
         5,
         true,
         0},
        {"three and two failures discard it at the tenth",
         {500, 200, 500, 200, 500, 500, 200, 500, 200, 200},
         10,
         true,
         0},
        {"four failures, then more successes", {500, 500, 500, 200, 500, 200, 200}, 7, false, 4},
    };
    for (const Case& c : cases) {
        testkit::runTask(queue->clear());
        server.clear();
        for (int i = 0; i < c.statuses.size(); ++i) {
            enqueue(request(QStringLiteral("r%1").arg(i), HttpMethod::delete_,
                            QStringLiteral("/r/%1").arg(i)));
            server.enqueue(ScriptedResponse::json(c.statuses[i], "{}"));
        }
        const VoidResult failed = pass();
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->message, u"Api error."_qs);
        EXPECT_EQ(failed->code, 0);
        EXPECT_EQ(server.requestCount(), c.sent) << c.name;
        EXPECT_EQ(queuedIds().size(), c.keptAfter) << c.name;
        EXPECT_EQ(storedIds().size(), c.keptAfter) << c.name;
        EXPECT_EQ(logs.containing(u"Queue cleared due to excessive failures"_qs).size() > 0,
                  c.cleared)
            << c.name;
        logs.clear();
    }
}

TEST_F(OfflineQueue, SendsOnlyTheCurrentCredential)
{
    OndrelApiRequest r = request(u"r1"_qs);
    r.headers = {{u"AUTHORIZATION"_qs, u"Bearer stale"_qs},
                 {u"HvToken"_qs, u"someone-elses"_qs},
                 {u"X-Trace"_qs, u"t"_qs}};
    enqueue(r);
    server.enqueue(ScriptedResponse::json(204, ""));
    EXPECT_FALSE(pass());
    ASSERT_EQ(server.requestCount(), 1);
    const auto& sent = server.requests()[0];
    EXPECT_EQ(sent.header("hvtoken"), "service-token");
    EXPECT_FALSE(sent.hasHeader("authorization"));
    EXPECT_EQ(sent.header("x-trace"), "t");
    EXPECT_FALSE(sent.raw.contains("someone-elses"));
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(OfflineQueue, AUserBearerRefusedOnceIsRefreshedAndTheRequestSentAgain)
{
    credentials->keycloak = true;
    session->token = u"t1"_qs;
    session->refreshTo = u"t2"_qs;
    enqueue(request(u"r1"_qs));
    server.enqueue(ScriptedResponse::json(401, "{}"));
    server.enqueue(ScriptedResponse::json(200, "{}"));
    EXPECT_FALSE(pass());
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer t1");
    EXPECT_EQ(server.requests()[1].header("authorization"), "Bearer t2");
    EXPECT_TRUE(queuedIds().isEmpty());

    // Without a token from the refresh the 401 stands.
    session->refreshTo.reset();
    enqueue(request(u"r2"_qs));
    server.enqueue(ScriptedResponse::json(401, "{}"));
    EXPECT_TRUE(pass());
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(queuedIds(), (QStringList{u"r2"_qs}));
    EXPECT_EQ(logs.containing(u"Keycloak refresh did not produce a token"_qs).size(), 1u);
}

TEST_F(OfflineQueue, ThroughEnqueueRequestAPatchCarriesItsJsonBody)
{
    EnqueueRequest enqueueRequest(queue);
    OndrelApiRequest r = request(u"r1"_qs, HttpMethod::patch, u"/action-items/a1"_qs);
    r.headers = {{u"Authorization"_qs, u"Bearer from-the-use-case"_qs}};
    r.body = docstore::makeValue(nlohmann::ordered_json{{"status", "todo"}});
    enqueueRequest.call(r);
    testkit::runTask(database.flush());
    const auto stored = testkit::runTask(local->getAll());
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ((*stored)[0].headers,
              (QMap<QString, QString>{{u"Content-Type"_qs, u"application/json"_qs}}))
        << "nothing of the use case's headers is stored";

    server.enqueue(ScriptedResponse::json(200, "{}"));
    EXPECT_FALSE(pass());
    const auto& sent = server.requests()[0];
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.path, "/action-items/a1");
    EXPECT_EQ(sent.body, R"({"status":"todo"})");
    EXPECT_EQ(sent.header("content-type"), "application/json");
}

TEST_F(OfflineQueue, ADeliveredRequestIsNotSentAgain)
{
    enqueue(request(u"r1"_qs));
    server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    EXPECT_FALSE(pass());
    EXPECT_FALSE(pass());
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(OfflineQueue, ARequestWithoutIdIsKeptInMemoryOnly)
{
    enqueue(request(QString()));
    EXPECT_EQ(queuedIds(), (QStringList{QString()}));
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(OfflineQueue, ASignOutEmptiesTheQueueInMemoryAndOnDiskUnlessItIsKept)
{
    // A request made under one account must not be replayed with the next account's credential,
    // including one that lives in memory only.
    sync_testing::Preferences preferences{folder.path()};
    preferences.repository->addRepositories({queue});
    enqueue(request(u"a"_qs));
    enqueue(request(QString()));

    testkit::runTask(preferences.repository->clearRepositories({queue}));
    EXPECT_EQ(queuedIds(), (QStringList{u"a"_qs, QString()})) << "unsent work kept on request";
    EXPECT_EQ(storedIds(), QStringList{u"a"_qs});

    EXPECT_FALSE(testkit::runTask(preferences.repository->clearAll()));
    EXPECT_TRUE(queuedIds().isEmpty());
    EXPECT_TRUE(storedIds().isEmpty());
    connectivity->current.add(InternetStatus::connectedWifi);
    queue->startProcessing();
    testkit::drainEvents();
    EXPECT_TRUE(server.requests().empty()) << "nothing is replayed after the sign-out";
}

TEST_F(OfflineQueue, QueuedRequestsSurviveARestartInTheOrderTheyWereMade)
{
    for (const QString& id : {u"c"_qs, u"a"_qs, u"b"_qs}) {
        enqueue(request(id, HttpMethod::post, u"/r/"_qs + id));
    }
    restart();
    server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    EXPECT_FALSE(pass());
    EXPECT_EQ(sentPaths(), (QList<QByteArray>{"/r/c", "/r/a", "/r/b"}));
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(OfflineQueue, ARequestOfAnotherAccountIsDroppedUnsent)
{
    enqueue(request(u"mine"_qs));
    ASSERT_EQ(queue->queuedRequests()[0].userId, u"me"_qs);

    userId.reset();
    EXPECT_FALSE(pass());
    EXPECT_EQ(server.requestCount(), 0) << "signed out: the request waits";
    EXPECT_EQ(storedIds(), (QStringList{u"mine"_qs}));

    userId = u"other"_qs;
    enqueue(request(u"theirs"_qs));
    restart();
    server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    EXPECT_FALSE(pass());
    EXPECT_EQ(sentPaths(), (QList<QByteArray>{"/v3/messages/m1"}));
    EXPECT_EQ(server.requests()[0].header("hvtoken"), "service-token");
    EXPECT_TRUE(storedIds().isEmpty()) << "the other account's request is gone";
    EXPECT_EQ(logs.containing(u"Dropped 1 queued requests of another account"_qs).size(), 1u);
}

TEST_F(OfflineQueue, ReplaysToTheEnvironmentsBaseUrlOfTheMoment)
{
    testkit::ScriptedHttpServer other;
    other.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    enqueue(request(u"r1"_qs));
    baseUrl = other.baseUrl().toString();
    EXPECT_FALSE(pass());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(other.requestCount(), 1);
}

TEST_F(OfflineQueue, OnlyServicePathsAreReplayed)
{
    for (const QString& path :
         {u"https://elsewhere.example/x"_qs, u"//elsewhere.example/x"_qs, u"relative"_qs}) {
        enqueue(request(path, HttpMethod::get, path));
    }
    EXPECT_FALSE(pass());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(queuedIds().isEmpty());
}

TEST_F(OfflineQueue, APassStartsOnEachConnectedStatus)
{
    server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    enqueue(request(u"r1"_qs));
    queue->startProcessing();
    testkit::drainEvents();
    EXPECT_EQ(server.requestCount(), 0) << "not connected";

    connectivity->current.add(InternetStatus::connectedWifi);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(testkit::waitUntil([this] { return !queue->isProcessing(); }));

    enqueue(request(u"r2"_qs));
    queue->startProcessing(); // a resume: the current status comes at once
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(testkit::waitUntil([this] { return !queue->isProcessing(); }));
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST(OndrelApiRequestMapperTest, StoredFormRoundTripsAndRefusesWhatItCannotRead)
{
    OndrelApiRequest r{.id = u"r1"_qs,
                       .method = HttpMethod::put,
                       .path = u"/labels"_qs,
                       .headers = {{u"Content-Type"_qs, u"application/json"_qs}},
                       .body = docstore::makeValue(nlohmann::ordered_json{{"a", 1}}),
                       .userId = u"me"_qs,
                       .queuedAt = 42};
    const auto json = OndrelApiRequestMapper::toSembast(r);
    EXPECT_EQ(json["method"], "PUT");
    const auto back = OndrelApiRequestMapper::fromSembast(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, r.path);
    EXPECT_EQ(*back->body, *r.body);
    EXPECT_EQ(back->userId, r.userId);
    EXPECT_EQ(back->queuedAt, 42);

    auto wrongMethod = json;
    wrongMethod["method"] = "TRACE";
    EXPECT_FALSE(OndrelApiRequestMapper::fromSembast(wrongMethod));
    auto wrongHeader = json;
    wrongHeader["headers"]["X"] = 5;
    EXPECT_FALSE(OndrelApiRequestMapper::fromSembast(wrongHeader));
}

} // namespace

// The network steps of the start-up binding: base URLs, the breaker's hooks and probe, the give-up
// analytics, the connectivity edge and the logout list.
#include "api/facade/network_wiring.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/dio_circuit_breaker_interceptors.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "domain/core/ondrel_repository.h"
#include "platform/locator/locator.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::HttpStackHarness;
using ondrel::testing::RecordingLogger;
using testkit::ScriptedResponse;

namespace {

AppEnv builtIn()
{
    return AppEnv::prod([](const QString& name) -> std::optional<QString> {
        if (name == u"ONDREL_API_BASE_URL"_qs) {
            return u"https://api.example.test"_qs;
        }
        if (name == u"ONDREL_SOCKET_BASE_URL"_qs) {
            return u"https://ws.example.test"_qs;
        }
        return std::nullopt;
    });
}

TEST(AppEnvironment, EachValueIsASettingWithTheBuildsDefault)
{
    const AppEnv defaults = AppEnv::prod([](const QString&) { return std::nullopt; });
    EXPECT_FALSE(defaults.apiBaseUrl.isEmpty());
    EXPECT_TRUE(defaults.unsplashAccesskey.isEmpty()) << "no key is written into the code";
    const AppEnv configured = AppEnv::prod([](const QString& name) -> std::optional<QString> {
        if (name == u"ONDREL_UNSPLASH_ACCESS_KEY"_qs) {
            return u"key-1"_qs;
        }
        return name == u"ONDREL_API_BASE_URL"_qs ? std::optional<QString>(u""_qs) : std::nullopt;
    });
    EXPECT_EQ(configured.unsplashAccesskey, u"key-1"_qs);
    EXPECT_EQ(configured.apiBaseUrl, defaults.apiBaseUrl) << "an empty setting counts as unset";
}

TEST(BaseUrls, TheStoredEnvironmentWinsWhenItIsReadableAndSafe)
{
    Locator locator;
    auto log = std::make_shared<RecordingLogger>();
    Result<std::optional<UserEnvironment>> stored = std::optional<UserEnvironment>();
    NetworkWiring wiring(
        locator, builtIn(), [&] { return stored; }, log);

    EXPECT_EQ(wiring.getServerBaseUrl(), u"https://api.example.test"_qs);
    EXPECT_EQ(wiring.getWebsocketBaseUrl(), u"https://ws.example.test"_qs);
    EXPECT_EQ(
        log->messages('d'),
        QStringList{u"[WS] Getting websocket url from NO ENVIRONMENT https://ws.example.test"_qs})
        << "only the socket URL logs in the default case";

    stored = std::optional<UserEnvironment>(
        UserEnvironment{u"staging"_qs, u"https://staging.example.test"_qs, u"wss://ws.staging"_qs});
    EXPECT_EQ(wiring.getServerBaseUrl(), u"https://staging.example.test"_qs);
    EXPECT_EQ(wiring.getWebsocketBaseUrl(), u"wss://ws.staging"_qs);
    EXPECT_EQ(log->count('d', u"Getting api url from staging - https://staging.example.test"_qs),
              1);

    stored = std::optional<UserEnvironment>(
        UserEnvironment{u"local"_qs, u"http://127.0.0.1:4000"_qs, u"http://localhost:4000"_qs});
    EXPECT_EQ(wiring.getServerBaseUrl(), u"http://127.0.0.1:4000"_qs);

    // The credential would travel in the clear to another machine.
    stored = std::optional<UserEnvironment>(
        UserEnvironment{u"cafe"_qs, u"http://10.1.2.3"_qs, u"https://ws.example.test"_qs});
    EXPECT_EQ(wiring.getServerBaseUrl(), u"https://api.example.test"_qs);
    EXPECT_EQ(log->countContaining('w', u"Stored environment cafe refused"_qs), 1);

    stored = std::unexpected(OndrelError::unknown(textCause(u"not an object"_qs)));
    EXPECT_EQ(wiring.getServerBaseUrl(), u"https://api.example.test"_qs)
        << "an unreadable preference does not stop the start";
}

class Wiring : public ::testing::Test
{
protected:
    HttpStackHarness h;
    Locator locator;
    std::shared_ptr<telemetry::RecordingAnalyticsClient> events =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    NetworkWiring wiring{locator, builtIn(), {}, std::make_shared<RecordingLogger>()};
    std::optional<NetworkRequestManager> queue;
    Subject<InternetStatus> connectivity;
    int profileReads = 0;
    int socketStarts = 0;

    // The start-up order: the breaker, then the queue given it, then the bindings.
    NetworkCircuitBreaker& start()
    {
        NetworkCircuitBreaker& breaker = wiring.initializeNetworkCircuitBreaker(
            h.clock,
            {.onOpen = [this] { ++profileReads; }, .startWebSocket = [this] { ++socketStarts; }});
        queue.emplace(
            h.clock, [] { return 0.5; }, &breaker);
        wiring.bindNetworkRequestManager(*queue, breaker, connectivity.stream());
        return breaker;
    }
};

QCoro::Task<NetworkOutcome> unexplained()
{
    co_return NetworkOutcome{NetworkOutcomeKind::unknownRetryable, textCause(u"odd"_qs), {}};
}

TEST_F(Wiring, TheBreakerIsBoundBeforeTheServicesExistAndFindsThemWhenItProbes)
{
    NetworkCircuitBreaker& breaker = start();
    EXPECT_TRUE(breaker.isProbeWired());
    for (int i = 0; i < 3; ++i) {
        breaker.reportFailure();
    }
    EXPECT_EQ(profileReads, 1);
    EXPECT_EQ(socketStarts, 0) << "opening only reads the profile";
    h.pass(1s);
    EXPECT_TRUE(breaker.isOpen()) << "no facade yet: the probe answers false";
    EXPECT_EQ(breaker.probeAttempt(), 1);

    locator.registerSingleton(std::make_shared<OndrelApi>(*h.client));
    h.server.setDefaultResponse(ScriptedResponse::json(200, R"({"status":"ok"})"));
    h.pass(3s); // the second probe comes 2 s after the first
    ASSERT_EQ(h.server.requestCount(), 1);
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(breaker.lastCloseReason(), u"probe"_qs);
    EXPECT_EQ(socketStarts, 1) << "closing submits the socket connection";
    EXPECT_EQ(h.server.requests().back().path, "/health");
}

TEST_F(Wiring, TheConnectionComingBackProbesAtOnce)
{
    NetworkCircuitBreaker& breaker = start();
    locator.registerSingleton(std::make_shared<OndrelApi>(*h.client));
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    for (int i = 0; i < 3; ++i) {
        breaker.reportFailure();
    }
    connectivity.add(InternetStatus::notConnected);
    connectivity.add(InternetStatus::connectedEthernet);
    h.drive([](Subject<InternetStatus>*) -> QCoro::Task<int> { co_return 0; }(&connectivity));
    testkit::waitUntil([&] { return !breaker.isOpen(); });
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(h.server.requestCount(), 1);
}

TEST_F(Wiring, AGivenUpRequestIsReportedWithItsKeyAndAttempts)
{
    locator.registerSingleton(std::make_shared<Analytics>(events));
    start();
    queue->addManagedRequest(
        RequestType::refreshScopedAiResponses, [](CallContext) { return unexplained(); },
        std::nullopt, u"conversation:c1"_qs);
    h.pass(30s);
    ASSERT_EQ(events->events().size(), 1);
    const auto event = events->events()[0];
    EXPECT_EQ(event.name, u"Network Request Gave Up"_qs);
    EXPECT_EQ(event.property(u"request_type"_qs), u"refreshScopedAiResponses:conversation:c1"_qs);
    EXPECT_EQ(event.property(u"attempts"_qs), u"4"_qs);
    EXPECT_EQ(event.property(u"error"_qs), u"odd"_qs);
}

TEST_F(Wiring, TheBreakerIsMadeOnceAndKeepsItsFirstHooks)
{
    NetworkCircuitBreaker& made = start();
    int laterHook = 0;
    NetworkCircuitBreaker& again = wiring.initializeNetworkCircuitBreaker(
        h.clock, {.onOpen = [&] { ++laterHook; }, .startWebSocket = {}});
    EXPECT_EQ(&again, &made);
    for (int i = 0; i < 3; ++i) {
        again.reportFailure();
    }
    EXPECT_EQ(profileReads, 1);
    EXPECT_EQ(laterHook, 0);
}

TEST(ChainWiring, TheChainsAreMadeOfWhatIsRegisteredAndFindLaterServicesWhenNeeded)
{
    HttpStackHarness h;
    Locator locator;
    NetworkWiring wiring{locator, builtIn(), {}, std::make_shared<RecordingLogger>()};
    h.store->hvToken = u"hv-wired"_qs;
    locator.registerSingleton<CredentialStore>(h.store);
    auto events = std::make_shared<telemetry::RecordingAnalyticsClient>();
    auto analytics = std::make_shared<Analytics>(events);
    locator.registerSingleton(analytics);

    HttpClient client(HttpClientOptions{.baseUrl = h.server.baseUrl().toString()}, h.clock);
    FirstClientChainDeps deps = wiring.firstClientChainDeps({});
    const auto sessionExpiry = deps.auth.sessionExpiry;
    installFirstClientChain(client, h.clock, std::move(deps), RequestEnvironment::system(h.clock));
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    h.server.enqueue(ScriptedResponse::json(403, "{}"));
    ASSERT_TRUE(testkit::runTask(client.fetch(client.newRequest(u"GET"_qs, u"/v1/a"_qs))));
    EXPECT_EQ(h.server.requests().last().header("hvtoken"), "hv-wired")
        << "no resolver registered: the stored token is sent";
    EXPECT_FALSE(testkit::runTask(client.fetch(client.newRequest(u"GET"_qs, u"/v1/b"_qs))));
    ASSERT_EQ(events->events().size(), 1);
    EXPECT_EQ(events->events()[0].name, u"Access Denied"_qs);
    testkit::drainEvents();

    // Sign-in and the app's screens come after the HTTP stack: asked for when needed.
    const ForceLogoutHandler::Deps logout = wiring.forceLogoutDeps();
    EXPECT_EQ(logout.credentials, h.store);
    EXPECT_EQ(sessionExpiry(), nullptr);
    EXPECT_EQ(logout.sessionExpiry(), nullptr);
    locator.registerSingleton<KeycloakSessionExpiryHandler>(h.expiry);
    locator.registerSingleton<SessionExpiryPort>(h.sessionExpiry);
    EXPECT_EQ(sessionExpiry(), h.expiry);
    EXPECT_EQ(logout.sessionExpiry(), h.sessionExpiry);
}

class ClearedRepository final : public OndrelRepository
{
public:
    QCoro::Task<void> clear() override { co_return; }
};

TEST(LogoutRepositories, KeepTheirOrderAndSkipThoseNotYetRegistered)
{
    const QStringList& names = NetworkWiring::logoutRepositoryNames();
    ASSERT_EQ(names.size(), 22);
    EXPECT_EQ(names.front(), u"ContactRepository"_qs);
    EXPECT_EQ(names[5], u"MessageRepository"_qs);
    EXPECT_EQ(names.back(), u"AskRepository"_qs);

    Locator locator;
    auto messages = std::make_shared<ClearedRepository>();
    auto contacts = std::make_shared<ClearedRepository>();
    locator.registerSingleton<OndrelRepository>(messages, {}, u"MessageRepository"_qs);
    locator.registerSingleton<OndrelRepository>(contacts, {}, u"ContactRepository"_qs);
    auto log = std::make_shared<RecordingLogger>();
    NetworkWiring wiring(locator, builtIn(), {}, log);
    const auto repositories = wiring.logoutRepositories();
    ASSERT_EQ(repositories.size(), 2u);
    EXPECT_EQ(repositories[0], contacts);
    EXPECT_EQ(repositories[1], messages);
    EXPECT_EQ(log->countContaining('w', u"WorkspaceRepository"_qs), 1);
}

} // namespace

#include "api/auth/auth_credential_resolver.h"
#include "api/testing/http_stack_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

// Which credential a request gets is the shared step's table (service_credential_test.cpp);
// here, that the first client's chain sends what the step chooses and keeps what the caller set.
TEST(Credentials, TheChainSendsTheStepsHeaderAndKeepsTheCallers)
{
    HttpStackHarness h;
    h.store->keycloakSession = true;
    h.store->hvToken = QStringLiteral("stored-hv");
    h.session->token = QStringLiteral("user-at");
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));

    ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/items"))).has_value());
    EXPECT_EQ(h.server.requests().back().header("Authorization"), "Bearer user-at");
    EXPECT_FALSE(h.server.requests().back().hasHeader("hvtoken"));

    HttpRequest own = h.get(QStringLiteral("/v1/items"));
    own->headers.set(QStringLiteral("hvtoken"), QStringLiteral("callers"));
    ASSERT_TRUE(h.run(own).has_value());
    EXPECT_EQ(h.server.requests().back().header("hvtoken"), "callers");
    EXPECT_FALSE(h.server.requests().back().hasHeader("Authorization"));
}

TEST(Credentials, AUrlOnAnotherHostGetsNoCredential)
{
    HttpStackHarness h;
    h.store->keycloakSession = true;
    h.store->hvToken = QStringLiteral("stored-hv");
    h.session->token = QStringLiteral("user-at");
    testkit::ScriptedHttpServer other;
    other.setDefaultResponse(ScriptedResponse::json(200, "{}"));

    // Same host name, another port: another origin.
    ASSERT_TRUE(h.run(h.get(other.url(QStringLiteral("/readme.md")).toString())).has_value());
    ASSERT_EQ(other.requestCount(), 1);
    EXPECT_FALSE(other.requests().front().hasHeader("Authorization"));
    EXPECT_FALSE(other.requests().front().hasHeader("hvtoken"));
}

TEST(Credentials, SlowRestoreFallsBackToTheServiceTokenAfterTenSeconds)
{
    HttpStackHarness h;
    h.store->keycloakSession = true;
    h.store->hvToken = QStringLiteral("stored-hv");
    h.session->restoreHangs = true;
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));

    const qint64 started = h.clock.epochMilliseconds();
    ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/items"))).has_value());
    EXPECT_EQ(h.server.requests().front().header("hvtoken"), "stored-hv");
    EXPECT_EQ(h.server.requests().front().header("start-time").toLongLong() - started, 10'000);
    EXPECT_EQ(h.resolverLog->count('w', QStringLiteral("Keycloak session restore timed out after "
                                                       "0:00:10.000000, falling back to hvtoken")),
              1);
}

// ---- refresh and the rotated bearer -------------------------------------------------------------

class ResolverTest : public ::testing::Test
{
protected:
    ResolverTest()
    {
        store->keycloakSession = true;
        session->token = QStringLiteral("old");
    }
    template <typename T> T await(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }

    SteppingClock clock;
    std::shared_ptr<FakeCredentialStore> store = std::make_shared<FakeCredentialStore>();
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    AuthCredentialResolver resolver{session, store, clock, log};
};

TEST_F(ResolverTest, ARequestSentWithAnOlderBearerReusesTheCurrentOneWithoutRefreshing)
{
    session->token = QStringLiteral("new");
    const auto result = await(resolver.refreshUserBearer(QStringLiteral("Bearer old")));
    EXPECT_FALSE(result.sessionExpired);
    EXPECT_EQ(result.token, QStringLiteral("new"));
    EXPECT_EQ(session->refreshCalls, 0);
    EXPECT_EQ(log->count('d', QStringLiteral("The session was already refreshed after this "
                                             "request went out; reusing the current token")),
              1);
}

TEST_F(ResolverTest, ARotatedBearerStaysTheUsersUntilTheSessionEnds)
{
    session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("new")));
    const auto result = await(resolver.refreshUserBearer(QStringLiteral("Bearer old")));
    EXPECT_EQ(result.token, QStringLiteral("new"));
    EXPECT_EQ(resolver.rotatedBearer(), QStringLiteral("old"));
    EXPECT_TRUE(resolver.isUserBearer(QStringLiteral("Bearer old")));
    EXPECT_TRUE(resolver.isUserBearer(QStringLiteral("Bearer new")));
    EXPECT_FALSE(resolver.isUserBearer(QStringLiteral("Bearer agent")));

    store->keycloakSession = false; // logout
    EXPECT_FALSE(resolver.isUserBearer(QStringLiteral("Bearer old")));
    EXPECT_FALSE(resolver.isUserBearer(QStringLiteral("Bearer new")));
    await(resolver.resolve(false, false, QUrl(QStringLiteral("https://x/v1")), {}));
    store->keycloakSession = true; // the next account signs in
    session->token = QStringLiteral("other");
    EXPECT_FALSE(resolver.isUserBearer(QStringLiteral("Bearer old")));
}

TEST_F(ResolverTest, ARefreshThatKeepsTheTokenRotatesNothing)
{
    session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("old")));
    await(resolver.refreshUserBearer(QStringLiteral("Bearer old")));
    EXPECT_FALSE(resolver.rotatedBearer().has_value());
}

TEST_F(ResolverTest, RefreshFailuresFoldIntoTheResult)
{
    struct Case
    {
        KeycloakRefreshOutcome outcome;
        bool expired;
        QString warning;
    };
    const Case cases[] = {
        {KeycloakRefreshOutcome::failed({true, QStringLiteral("invalid_grant"), "rejected"}), true,
         QStringLiteral("Keycloak refresh failed (invalid_grant)")},
        {KeycloakRefreshOutcome::failed({true, QStringLiteral("invalid_token"), "rejected"}), true,
         QStringLiteral("Keycloak refresh failed (invalid_token)")},
        {KeycloakRefreshOutcome::failed({true, std::nullopt, "no network"}), false,
         QStringLiteral("Keycloak refresh failed (transport)")},
        {KeycloakRefreshOutcome::failed({false, std::nullopt, "boom"}), false,
         QStringLiteral("Keycloak refresh failed")},
        {KeycloakRefreshOutcome::noUser(), true, {}},
        {KeycloakRefreshOutcome::user(QString()), true, {}},
    };
    for (const Case& c : cases) {
        session->token = QStringLiteral("old");
        session->refreshOutcomes = {c.outcome};
        log->records.clear();
        const auto result = await(resolver.refreshUserBearer());
        EXPECT_EQ(result.sessionExpired, c.expired) << c.warning.toStdString();
        EXPECT_FALSE(result.token.has_value());
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(log->count('w', c.warning), 1) << c.warning.toStdString();
        }
    }
}

TEST_F(ResolverTest, CredentialHeaders)
{
    EXPECT_EQ(await(resolver.credentialHeaders()).value(QStringLiteral("Authorization")),
              QStringLiteral("Bearer old"));
    store->keycloakSession = false;
    store->hvToken = QStringLiteral("hv");
    const HttpHeaders hv = await(resolver.credentialHeaders());
    EXPECT_EQ(hv.value(QStringLiteral("hvtoken")), QStringLiteral("hv"));
    EXPECT_FALSE(hv.has(QStringLiteral("Authorization")));
    store->hvToken.reset();
    EXPECT_TRUE(await(resolver.credentialHeaders()).isEmpty());
}

TEST_F(ResolverTest, EnsureFreshRefreshesAnExpiringToken)
{
    session->expiring = true;
    session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("new")));
    EXPECT_FALSE(await(resolver.ensureUserBearerFresh()).sessionExpired);
    EXPECT_EQ(session->refreshCalls, 1);
    session->refreshOutcomes.push_back(KeycloakRefreshOutcome::noUser());
    EXPECT_TRUE(await(resolver.ensureUserBearerFresh()).sessionExpired);
    store->keycloakSession = false;
    EXPECT_FALSE(await(resolver.ensureUserBearerFresh()).sessionExpired);
    EXPECT_EQ(session->refreshCalls, 2);
}

} // namespace

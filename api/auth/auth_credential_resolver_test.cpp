#include "api/auth/auth_credential_resolver.h"
#include "api/testing/http_stack_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

struct CredentialCase
{
    const char* name;
    bool keycloakSession;
    std::optional<QString> accessToken;
    std::optional<QString> agentToken;
    QString path;
    std::optional<QString> presetAuthorization;
    std::optional<QString> presetHvToken;
    bool withResolver;
    QByteArray expectedAuthorization; // empty: no header
    QByteArray expectedHvToken;       // empty: no header
};

class CredentialTable : public ::testing::TestWithParam<CredentialCase>
{
};

TEST_P(CredentialTable, SendsTheOneCredentialTheRulesChoose)
{
    const CredentialCase& c = GetParam();
    HttpStackHarness h({.withResolver = c.withResolver});
    h.store->keycloakSession = c.keycloakSession;
    h.store->hvToken = QStringLiteral("stored-hv");
    h.session->token = c.accessToken;
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));

    CallContext context;
    context.agentToken = c.agentToken;
    HttpRequest request = h.get(c.path, context);
    if (c.presetAuthorization) {
        request->headers.set(QStringLiteral("Authorization"), *c.presetAuthorization);
    }
    if (c.presetHvToken) {
        request->headers.set(QStringLiteral("hvtoken"), *c.presetHvToken);
    }
    ASSERT_TRUE(h.run(request).has_value());
    ASSERT_EQ(h.server.requestCount(), 1);
    const auto& sent = h.server.requests().front();
    EXPECT_EQ(sent.header("Authorization"), c.expectedAuthorization) << c.name;
    EXPECT_EQ(sent.hasHeader("Authorization"), !c.expectedAuthorization.isEmpty()) << c.name;
    EXPECT_EQ(sent.header("hvtoken"), c.expectedHvToken) << c.name;
    EXPECT_EQ(sent.hasHeader("hvtoken"), !c.expectedHvToken.isEmpty()) << c.name;
}

const QString kUser = QStringLiteral("user-at");
const QString kAgent = QStringLiteral("agent-at");

INSTANTIATE_TEST_SUITE_P(
    Requests, CredentialTable,
    ::testing::Values(
        CredentialCase{"agent wins over the user's session",
                       true,
                       kUser,
                       kAgent,
                       "/v1/items",
                       {},
                       {},
                       true,
                       "Bearer agent-at",
                       ""},
        CredentialCase{"agent on a service-token sign-in adds no hvtoken",
                       false,
                       {},
                       kAgent,
                       "/v1/items",
                       {},
                       {},
                       true,
                       "Bearer agent-at",
                       ""},
        CredentialCase{"agent request that already has Authorization",
                       true,
                       kUser,
                       kAgent,
                       "/v1/items",
                       QStringLiteral("Bearer mine"),
                       {},
                       true,
                       "Bearer mine",
                       ""},
        CredentialCase{"user bearer on an OpenID Connect session",
                       true,
                       kUser,
                       {},
                       "/v1/items",
                       {},
                       {},
                       true,
                       "Bearer user-at",
                       ""},
        CredentialCase{"/login goes with the service token",
                       true,
                       kUser,
                       {},
                       "/v3/login",
                       {},
                       {},
                       true,
                       "",
                       "stored-hv"},
        CredentialCase{"/user/verify goes with the service token",
                       true,
                       kUser,
                       {},
                       "/v1/user/verify",
                       {},
                       {},
                       true,
                       "",
                       "stored-hv"},
        CredentialCase{"an empty access token falls back",
                       true,
                       QString(""),
                       {},
                       "/v1/items",
                       {},
                       {},
                       true,
                       "",
                       "stored-hv"},
        CredentialCase{
            "service-token sign-in", false, kUser, {}, "/v1/items", {}, {}, true, "", "stored-hv"},
        CredentialCase{"a caller's hvtoken stays and gets no company",
                       false,
                       {},
                       {},
                       "/v1/items",
                       {},
                       QStringLiteral("callers"),
                       true,
                       "",
                       "callers"},
        CredentialCase{"a caller's hvtoken gets no bearer on an OpenID Connect session",
                       true,
                       kUser,
                       {},
                       "/v1/workspaces/self/w1",
                       {},
                       QStringLiteral("callers"),
                       true,
                       "",
                       "callers"},
        CredentialCase{"a caller's Authorization gets nothing else",
                       true,
                       kUser,
                       {},
                       "/v1/items",
                       QStringLiteral("Bearer mine"),
                       {},
                       true,
                       "Bearer mine",
                       ""},
        CredentialCase{"no resolver: the stored token alone",
                       true,
                       kUser,
                       {},
                       "/v1/items",
                       {},
                       {},
                       false,
                       "",
                       "stored-hv"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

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

TEST(ResolverDuration, PrintsHoursMinutesSecondsAndMicroseconds)
{
    EXPECT_EQ(formatDuration(std::chrono::seconds(10)), QStringLiteral("0:00:10.000000"));
    EXPECT_EQ(formatDuration(std::chrono::microseconds(3'723'000'042)),
              QStringLiteral("1:02:03.000042"));
}

} // namespace

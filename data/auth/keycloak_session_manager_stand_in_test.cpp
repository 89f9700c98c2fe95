#include "data/auth/keycloak_stand_in_fixture.h"
#include "data/auth/oidc_failure.h"

#include <QRegularExpression>

namespace ondrel::auth_testing {
namespace {

using namespace std::chrono_literals;
using Login = Result<std::optional<oidc::OidcUser>>;

class KeycloakSessionManagerTest : public KeycloakStandInTest
{
protected:
    Login login(KeycloakSessionManagerImpl& manager, LoginMethod method = LoginMethod::email,
                std::optional<QString> alias = std::nullopt)
    {
        auto running = start(manager.login(method, QStringLiteral("dark"), alias));
        return running.waitFor();
    }
    // A login that must succeed; its user.
    oidc::OidcUser signIn(KeycloakSessionManagerImpl& manager)
    {
        Login result = login(manager);
        EXPECT_TRUE(result.has_value() && result->has_value())
            << (result ? "no user" : result.error().message.toStdString());
        return result && *result ? **result : oidc::OidcUser{};
    }
    static std::optional<oidc::OidcErrorKind> failureKind(const Login& result)
    {
        if (result) {
            return std::nullopt;
        }
        const oidc::OidcError* error = OidcFailure::of(result.error());
        return error ? std::optional(error->kind) : std::nullopt;
    }
};

TEST_F(KeycloakSessionManagerTest, BrowserLoginCarriesTheHintsAndEndsWithTheUser)
{
    struct Case
    {
        LoginMethod method;
        std::optional<QString> alias;
        std::optional<QString> hint; // absent: no "kc_idp_hint" at all
        std::optional<QString> ondMethod;
    };
    const std::vector<Case> cases = {
        {LoginMethod::sso, std::nullopt, QStringLiteral("okta"), std::nullopt},
        {LoginMethod::sso, QStringLiteral("acme-saml"), QStringLiteral("acme-saml"), std::nullopt},
        {LoginMethod::email, std::nullopt, QString(), QStringLiteral("email")},
        {LoginMethod::phone, std::nullopt, std::nullopt, QStringLiteral("phone")},
        {LoginMethod::google, std::nullopt, QStringLiteral("google"), std::nullopt},
        {LoginMethod::apple, std::nullopt, QStringLiteral("apple"), std::nullopt},
    };
    auto manager = makeManager();
    QString previousAccessToken;
    for (const Case& c : cases) {
        SCOPED_TRACE(enumToText(kLoginMethodNames, c.method).toStdString());
        const int opened = browser->opened.size();
        Login result = login(*manager, c.method, c.alias);
        ASSERT_TRUE(result.has_value()) << result.error().message.toStdString();
        ASSERT_TRUE(result->has_value());
        ASSERT_EQ(browser->opened.size(), opened + 1);

        const QUrlQuery query(browser->opened.last());
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("kc_idp_hint")), c.hint.has_value());
        if (c.hint) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("kc_idp_hint")), *c.hint);
        }
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("ond_method")), c.ondMethod.has_value());
        if (c.ondMethod) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("ond_method")), *c.ondMethod);
        }
        EXPECT_EQ(query.queryItemValue(QStringLiteral("ond_theme")), QStringLiteral("dark"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("prompt")), QStringLiteral("login"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                  QStringLiteral("openid profile email"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")),
                  QStringLiteral("S256"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")),
                  QStringLiteral("ondrel-desktop"));

        // The browser came back to the loopback listener and was shown the success page.
        ASSERT_FALSE(browser->redirects.isEmpty());
        EXPECT_EQ(browser->redirects.last().port(), redirectPort);
        EXPECT_TRUE(testkit::waitUntil([&] { return browser->pageStatus == 200; }));
        EXPECT_TRUE(browser->page.contains(QStringLiteral("<title>Ondrel</title>")));
        EXPECT_TRUE(browser->page.contains(
            QStringLiteral("Signed in to Ondrel. You can close this window.")));

        const oidc::OidcUser& user = **result;
        EXPECT_FALSE(user.tokens.accessToken.isEmpty());
        EXPECT_NE(user.tokens.accessToken, previousAccessToken);
        EXPECT_FALSE(user.tokens.refreshToken.isEmpty());
        EXPECT_FALSE(user.idToken().isEmpty());
        EXPECT_EQ(user.claims.value(QLatin1String("email")).toString(),
                  QStringLiteral("ada@example.com"));
        EXPECT_EQ(user.claims.value(QLatin1String("name")).toString(),
                  QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(manager->accessToken(), user.tokens.accessToken);
        EXPECT_TRUE(manager->isAuthenticated());
        previousAccessToken = user.tokens.accessToken;
    }
    // The authorization requests reached the provider with a fresh challenge each time.
    QSet<QString> challenges;
    for (const QUrl& url : browser->opened) {
        challenges.insert(QUrlQuery(url).queryItemValue(QStringLiteral("code_challenge")));
    }
    EXPECT_EQ(challenges.size(), static_cast<qsizetype>(cases.size()));
}

TEST_F(KeycloakSessionManagerTest, ForeignRedirectsAndTokensAreRefused)
{
    struct Case
    {
        const char* name;
        QJsonObject nextLogin;
        FollowingBrowser::Mode mode;
        oidc::OidcErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"another state",
         {{QStringLiteral("state"), QStringLiteral("forged")}},
         FollowingBrowser::Mode::follow,
         oidc::OidcErrorKind::invalidResponse},
        {"another PKCE verifier",
         {},
         FollowingBrowser::Mode::tamperChallenge,
         oidc::OidcErrorKind::provider},
        {"another audience",
         {{QStringLiteral("audience"), QStringLiteral("another-client")}},
         FollowingBrowser::Mode::follow,
         oidc::OidcErrorKind::invalidResponse},
        {"another nonce",
         {{QStringLiteral("nonce"), QStringLiteral("replayed")}},
         FollowingBrowser::Mode::follow,
         oidc::OidcErrorKind::invalidResponse},
        {"the user refused",
         {{QStringLiteral("outcome"), QStringLiteral("error")},
          {QStringLiteral("error"), QStringLiteral("access_denied")}},
         FollowingBrowser::Mode::follow,
         oidc::OidcErrorKind::provider},
    };
    auto manager = makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.nextLogin.isEmpty()) {
            nextLogin(c.nextLogin);
        }
        browser->mode = c.mode;
        Login result = login(*manager);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(failureKind(result), c.kind);
        EXPECT_FALSE(manager->isAuthenticated());
        EXPECT_TRUE(storedKeys().isEmpty());

        // The port is free again: the next login on it works.
        browser->mode = FollowingBrowser::Mode::follow;
        signIn(*manager);
        testkit::runTask(manager->forgetSession());
    }
    // The tampered challenge reached the token endpoint as a refused grant.
    bool refusedGrant = false;
    for (const QJsonObject& request : received(QStringLiteral("token"))) {
        refusedGrant |= formOf(request).hasQueryItem(QStringLiteral("code_verifier"));
    }
    EXPECT_TRUE(refusedGrant);
}

TEST_F(KeycloakSessionManagerTest, CancelWindowClosedAndTimeLimitEndTheLogin)
{
    auto manager = makeManager();

    // Cancelled while initialising: none, and no browser was opened.
    {
        auto running = start(manager->login(LoginMethod::google, QStringLiteral("light")));
        manager->cancelPendingLogin();
        Login result = running.waitFor();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value());
        EXPECT_TRUE(browser->opened.isEmpty());
        EXPECT_TRUE(manager->hasNoSessionAfterInit());
    }
    // Cancelled while the browser is open.
    browser->mode = FollowingBrowser::Mode::hold;
    {
        auto running = start(manager->login(LoginMethod::google, QStringLiteral("light")));
        ASSERT_TRUE(testkit::waitUntil([&] { return browser->opened.size() == 1; }));
        manager->cancelPendingLogin();
        Login result = running.waitFor();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value());
    }
    // The user closed the window.
    {
        auto running = start(manager->login(LoginMethod::google, QStringLiteral("light")));
        ASSERT_TRUE(testkit::waitUntil([&] { return browser->opened.size() == 2; }));
        browser->closeWindow();
        Login result = running.waitFor();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value());
    }
    // The provider kept its page (no redirect) and the window was closed.
    browser->mode = FollowingBrowser::Mode::follow;
    nextLogin({{QStringLiteral("outcome"), QStringLiteral("none")}});
    {
        Login result = login(*manager);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->has_value());
    }
    // No redirect within the limit: the time-out passes to the caller.
    browser->mode = FollowingBrowser::Mode::hold;
    {
        auto running = start(manager->login(LoginMethod::email, QStringLiteral("light")));
        ASSERT_TRUE(testkit::waitUntil([&] { return browser->opened.size() == 4; }));
        clock.advance(599s);
        testkit::drainEvents();
        EXPECT_FALSE(running.done());
        clock.advance(1s);
        Login result = running.waitFor();
        EXPECT_EQ(failureKind(result), oidc::OidcErrorKind::timedOut);
    }
    // A cancel with no login running does nothing; after every end above a login works.
    manager->cancelPendingLogin();
    browser->mode = FollowingBrowser::Mode::follow;
    signIn(*manager);
    EXPECT_TRUE(manager->isAuthenticated());
    EXPECT_TRUE(logs->allText().contains(
        QStringLiteral("Keycloak login cancelled by the user (auth window closed)")));
    EXPECT_TRUE(logs->allText().contains(
        QStringLiteral("Keycloak login cancelled from the app during initialization")));
}

TEST_F(KeycloakSessionManagerTest, RefreshIsSingleFlightAndAheadOfExpiry)
{
    auto manager = makeManager();
    EXPECT_FALSE(manager->hasNoSessionAfterInit()); // not initialised yet
    EXPECT_FALSE(manager->isAccessTokenExpiring());
    const oidc::OidcUser user = signIn(*manager);
    EXPECT_FALSE(manager->isAccessTokenExpiring());

    auto first = start(manager->refreshSession());
    auto second = start(manager->refreshSession());
    const KeycloakRefreshOutcome a = first.waitFor();
    const KeycloakRefreshOutcome b = second.waitFor();
    ASSERT_TRUE(a.hasUser);
    EXPECT_EQ(a.accessToken, b.accessToken);
    EXPECT_NE(a.accessToken, user.tokens.accessToken);
    EXPECT_EQ(refreshRequests(), 1);

    // 300 s tokens: expiring from 120 s before their end; refreshed by the client 60 s before.
    clock.advance(179s);
    EXPECT_FALSE(manager->isAccessTokenExpiring());
    clock.advance(1s);
    EXPECT_TRUE(manager->isAccessTokenExpiring());
    EXPECT_EQ(refreshRequests(), 1);
    clock.advance(60s);
    EXPECT_TRUE(testkit::waitUntil([&] { return refreshRequests() == 2; }));
    EXPECT_TRUE(testkit::waitUntil([&] { return !manager->isAccessTokenExpiring(); }));
}

TEST_F(KeycloakSessionManagerTest, BackgroundRefreshRetriesWhileTheProviderIsAway)
{
    auto manager = makeManager();
    signIn(*manager);
    const auto before = manager->accessToken();
    // The provider is down for the next two refreshes, then answers again.
    script(QStringLiteral("POST"), QStringLiteral("/realms/ondrel/protocol/openid-connect/token"),
           503, {}, 2);
    // Each failed attempt is known to the client once its retry is planned (the only timer).
    clock.advance(240s);
    ASSERT_TRUE(testkit::waitUntil([&] { return clock.pendingTimers() == 1; }));
    EXPECT_EQ(refreshRequests(), 1);
    clock.advance(29s);
    testkit::drainEvents();
    EXPECT_EQ(refreshRequests(), 1);
    clock.advance(1s);
    ASSERT_TRUE(testkit::waitUntil([&] { return refreshRequests() == 2; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return clock.pendingTimers() == 1; }));
    // The stored session stays usable meanwhile, and the wait doubles.
    EXPECT_EQ(manager->accessToken(), before);
    clock.advance(59s);
    testkit::drainEvents();
    EXPECT_EQ(refreshRequests(), 2);
    clock.advance(1s);
    ASSERT_TRUE(testkit::waitUntil([&] { return manager->accessToken() != before; }));
    EXPECT_EQ(refreshRequests(), 3);
}

TEST_F(KeycloakSessionManagerTest, FailedRefreshesAreLoggedWithTheirVerdict)
{
    struct Case
    {
        const char* name;
        int status;
        QJsonObject body;
        std::optional<QString> code;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"rejected grant",
         400,
         {{QStringLiteral("error"), QStringLiteral("invalid_grant")}},
         QStringLiteral("invalid_grant"),
         false},
        {"provider failure", 500, {}, std::nullopt, true},
    };
    auto manager = makeManager();
    signIn(*manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crashes->clear();
        script(QStringLiteral("POST"),
               QStringLiteral("/realms/ondrel/protocol/openid-connect/token"), c.status, c.body);
        const KeycloakRefreshOutcome outcome = start(manager->refreshSession()).waitFor();
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_TRUE(outcome.failure->isOidcError);
        EXPECT_EQ(outcome.failure->errorCode, c.code);
        EXPECT_EQ(outcome.failure->isRejectedGrant(), !c.reported);
        EXPECT_EQ(crashes->events().size(), c.reported ? 1 : 0);
        EXPECT_TRUE(logs->allText().contains(QStringLiteral("Keycloak token refresh failed")));
        // The session is still there; ending it is the expiry handling's decision.
        EXPECT_TRUE(manager->isAuthenticated());
    }
}

TEST_F(KeycloakSessionManagerTest, FailedInitialisationIsTriedAgainByTheNextCall)
{
    script(QStringLiteral("GET"), QStringLiteral("/realms/ondrel/.well-known/openid-configuration"),
           503);
    auto manager = makeManager();
    EXPECT_EQ(start(manager->ensureSessionRestored()).waitFor(), std::nullopt);
    EXPECT_FALSE(manager->hasNoSessionAfterInit());
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("Keycloak session manager init failed")));

    EXPECT_EQ(start(manager->ensureSessionRestored()).waitFor(), std::nullopt);
    EXPECT_TRUE(manager->hasNoSessionAfterInit());
    EXPECT_EQ(received(QStringLiteral("/realms/ondrel/.well-known/openid-configuration")).size(),
              2);
}

TEST_F(KeycloakSessionManagerTest, AProviderReachedInTheClearOnAnotherMachineIsRefused)
{
    KeycloakConfig insecure = config();
    insecure.identityBaseUrl = QStringLiteral("http://login.example.org");
    auto manager = makeManager(insecure);
    EXPECT_EQ(start(manager->ensureSessionRestored()).waitFor(), std::nullopt);
    EXPECT_FALSE(manager->hasNoSessionAfterInit());
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("Keycloak session manager init failed")));
}

TEST_F(KeycloakSessionManagerTest, SessionIsRestoredAfterARestart)
{
    const oidc::OidcUser user = signIn(*makeManager());
    {
        auto restarted = makeManager();
        std::optional<std::optional<oidc::OidcUser>> announced;
        Subscription watching = restarted->userChanges().listen(
            [&](const std::optional<oidc::OidcUser>& u) { announced = u; });
        EXPECT_EQ(start(restarted->ensureSessionRestored()).waitFor(), user.tokens.accessToken);
        EXPECT_EQ(restarted->refreshToken(), user.tokens.refreshToken);
        EXPECT_EQ(restarted->currentUser()->claims.value(QLatin1String("email")).toString(),
                  QStringLiteral("ada@example.com"));
        ASSERT_TRUE(testkit::waitUntil([&] { return announced.has_value(); }));
        EXPECT_EQ(*announced, restarted->currentUser());
    }
    // Started after the access token expired: restored and refreshed at once.
    clock.advance(400s);
    auto late = makeManager();
    const auto restored = start(late->ensureSessionRestored()).waitFor();
    ASSERT_TRUE(restored.has_value());
    EXPECT_NE(*restored, user.tokens.accessToken);
    EXPECT_FALSE(late->isAccessTokenExpiring());
    EXPECT_EQ(refreshRequests(), 1);
}

TEST_F(KeycloakSessionManagerTest, LogoutEndsTheSessionAtTheProvider)
{
    // Without a user nothing is sent.
    {
        auto manager = makeManager();
        finish(manager->logout());
        EXPECT_TRUE(received(QStringLiteral("logout")).isEmpty());
    }
    auto manager = makeManager();
    const oidc::OidcUser user = signIn(*manager);
    EXPECT_EQ(storedKeys().size(), 5);
    finish(manager->logout());
    const QList<QJsonObject> ended = received(QStringLiteral("logout"));
    ASSERT_EQ(ended.size(), 1);
    const QUrlQuery form = formOf(ended.first());
    EXPECT_EQ(form.queryItemValue(QStringLiteral("client_id")), QStringLiteral("ondrel-desktop"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded),
              user.tokens.refreshToken);
    EXPECT_FALSE(manager->isAuthenticated());
    EXPECT_TRUE(storedKeys().isEmpty());
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("Keycloak session ended on the server")));

    // The provider no longer knows the refresh token.
    EXPECT_FALSE(start(manager->refreshSession()).waitFor().hasUser);
}

TEST_F(KeycloakSessionManagerTest, LogoutClearsTheStoreWhenInitialisationFails)
{
    signIn(*makeManager());
    ASSERT_EQ(storedKeys().size(), 5);
    script(QStringLiteral("GET"), QStringLiteral("/realms/ondrel/.well-known/openid-configuration"),
           500);
    auto restarted = makeManager();
    finish(restarted->logout());
    EXPECT_TRUE(storedKeys().isEmpty());
    EXPECT_TRUE(received(QStringLiteral("logout")).isEmpty());
    EXPECT_TRUE(logs->allText().contains(
        QStringLiteral("Keycloak session cleared from the store (5 keys)")));
}

TEST_F(KeycloakSessionManagerTest, NoTokenCodeOrVerifierReachesALogOrACrashReport)
{
    auto manager = makeManager();
    const oidc::OidcUser user = signIn(*manager);
    start(manager->refreshSession()).waitFor();
    script(QStringLiteral("POST"), QStringLiteral("/realms/ondrel/protocol/openid-connect/token"),
           500);
    start(manager->refreshSession()).waitFor();
    const auto refreshed = manager->currentUser();
    finish(manager->logout());

    QStringList secrets = {user.tokens.accessToken, user.tokens.refreshToken, user.idToken(),
                           refreshed->tokens.accessToken, refreshed->tokens.refreshToken};
    for (const QJsonObject& request : received(QStringLiteral("token"))) {
        const QUrlQuery form = formOf(request);
        for (const char* name : {"code", "code_verifier", "refresh_token"}) {
            if (form.hasQueryItem(QString::fromLatin1(name))) {
                secrets.append(form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded));
            }
        }
    }
    ASSERT_GE(secrets.size(), 7);
    QString reported = logs->allText();
    for (const telemetry::CrashEvent& event : crashes->events()) {
        reported += event.message;
        if (event.exception) {
            reported += event.exception->value;
        }
        for (const auto& crumb : event.breadcrumbs) {
            reported += crumb.message;
        }
    }
    for (const telemetry::Breadcrumb& crumb : crashes->breadcrumbs()) {
        reported += crumb.message;
    }
    ASSERT_FALSE(crashes->events().isEmpty());
    for (const QString& secret : secrets) {
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(reported.contains(secret)) << "a secret reached a log line or a report";
    }
}

} // namespace
} // namespace ondrel::auth_testing

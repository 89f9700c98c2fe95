#include "data/auth/keycloak_session_manager_impl.h"

#include "data/auth/oidc_failure.h"
#include "domain/core/logger_factory.h"
#include "domain/core/translation_provider.h"
#include "platform/oidc/oidc_client.h"
#include "platform/oidc/oidc_token_store.h"
#include "platform/secure_store/secure_store.h"

#include <QNetworkAccessManager>

namespace ondrel {

namespace {

const QString kSuccessPageKey = QStringLiteral("keycloak_loopback_success_page");

CausePtr failureCause(const oidc::OidcError& error)
{
    return std::make_shared<OidcFailure>(error);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QList<QPair<QString, QString>>
keycloakAuthorizationExtraParameters(LoginMethod method,
                                     const std::optional<QString>& enterpriseIdpAlias)
{
    const QString hint = QStringLiteral("kc_idp_hint");
    switch (method) {
    case LoginMethod::email:
        // An empty hint keeps the realm's own page.
        return {{hint, QString()}, {QStringLiteral("ond_method"), QStringLiteral("email")}};
    case LoginMethod::phone:
        return {{QStringLiteral("ond_method"), QStringLiteral("phone")}};
    case LoginMethod::google:
        return {{hint, QStringLiteral("google")}};
    case LoginMethod::sso:
        return {{hint, enterpriseIdpAlias && !enterpriseIdpAlias->isEmpty()
                           ? *enterpriseIdpAlias
                           : QStringLiteral("okta")}};
    case LoginMethod::apple:
        return {{hint, QStringLiteral("apple")}};
    }
    return {};
}

KeycloakSessionManagerImpl::KeycloakSessionManagerImpl(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("KeycloakSessionManager")))
{}

KeycloakSessionManagerImpl::~KeycloakSessionManagerImpl()
{
    *m_alive = false;
    m_clientUsers.cancel();
}

QByteArray KeycloakSessionManagerImpl::successPage() const
{
    std::shared_ptr<TranslationProvider> translations =
        m_deps.translations ? m_deps.translations : TranslationProvider::installed();
    const QString text = (translations ? translations->translate(kSuccessPageKey) : std::nullopt)
                             .value_or(kSuccessPageKey);
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ondrel</title>"
                          "</head><body style=\"font-family: sans-serif; text-align: center; "
                          "margin-top: 4em;\">%1</body></html>")
        .arg(text.toHtmlEscaped())
        .toUtf8();
}

QCoro::Task<oidc::OidcStatus> KeycloakSessionManagerImpl::ensureInitialized()
{
    if (m_initialization) {
        auto running = *m_initialization;
        co_return co_await running.future();
    }
    auto alive = m_alive;
    Completer<oidc::OidcStatus> attempt;
    m_initialization = attempt;
    const quint64 number = ++m_initializationAttempt;
    const oidc::OidcStatus failed = co_await initializeOnce();
    if (*alive && failed && m_initializationAttempt == number) {
        // Forgotten, so that the next operation tries again.
        m_initialization.reset();
    }
    attempt.complete(failed);
    co_return failed;
}

QCoro::Task<oidc::OidcStatus> KeycloakSessionManagerImpl::initializeOnce()
{
    auto alive = m_alive;
    if (!m_store) {
        m_store = m_deps.makeStore();
        m_tokenStore = std::make_shared<oidc::OidcTokenStore>(m_store);
    }
    if (!m_client) {
        oidc::OidcClientConfig config{.issuer = m_deps.config.issuerUri(),
                                      .clientId = m_deps.config.clientId,
                                      .redirectUri = m_deps.config.redirectUri(),
                                      .successPage = successPage()};
        m_client = std::make_unique<oidc::OidcClient>(
            std::move(config), oidc::OidcClient::Deps{.clock = m_clock,
                                                      .network = *m_deps.network,
                                                      .store = m_tokenStore,
                                                      .browser = m_deps.browser});
    }
    const oidc::OidcStatus failed = co_await m_client->initialize();
    if (!*alive) {
        co_return failed;
    }
    if (failed) {
        m_log->e(QStringLiteral("Keycloak session manager init failed"),
                 {.cause = failureCause(*failed)});
        co_return failed;
    }
    m_initialized = true;
    m_log->d(QStringLiteral("Keycloak session manager initialized (existing session: %1)")
                 .arg(yesNo(m_client->currentUser().has_value())));
    m_users.add(m_client->currentUser());
    m_clientUsers = m_client->userChanges().listen(
        [this](const std::optional<oidc::OidcUser>& user) { m_users.add(user); });
    co_return std::nullopt;
}

std::optional<oidc::OidcUser> KeycloakSessionManagerImpl::currentUser() const
{
    if (!m_initialized) {
        return std::nullopt;
    }
    return m_client->currentUser();
}

std::optional<QString> KeycloakSessionManagerImpl::accessToken() const
{
    const auto user = currentUser();
    return user ? std::optional<QString>(user->tokens.accessToken) : std::nullopt;
}

std::optional<QString> KeycloakSessionManagerImpl::refreshToken() const
{
    const auto user = currentUser();
    return user ? std::optional<QString>(user->tokens.refreshToken) : std::nullopt;
}

bool KeycloakSessionManagerImpl::hasNoSessionAfterInit() const
{
    return m_initialized && !m_client->currentUser();
}

QCoro::Task<Result<std::optional<oidc::OidcUser>>>
KeycloakSessionManagerImpl::login(LoginMethod method, QString theme,
                                  std::optional<QString> enterpriseIdpAlias)
{
    auto alive = m_alive;
    // A newer login owns the signal; an older one's is replaced, not cancelled.
    oidc::CancelSignal cancel;
    m_pendingLoginCancel = cancel;
    const oidc::OidcStatus failed = co_await ensureInitialized();
    if (!*alive) {
        co_return std::optional<oidc::OidcUser>{};
    }
    if (failed) {
        co_await endLogin(cancel);
        co_return std::unexpected(OidcFailure::toOndrelError(*failed));
    }
    m_log->i(QStringLiteral("Starting Keycloak login (method: %1, theme: %2)")
                 .arg(enumToText(kLoginMethodNames, method), theme));
    if (cancel.isCancelled()) {
        m_log->i(QStringLiteral("Keycloak login cancelled from the app during initialization"));
        co_await endLogin(cancel);
        co_return std::optional<oidc::OidcUser>{};
    }
    auto parameters = keycloakAuthorizationExtraParameters(method, enterpriseIdpAlias);
    parameters.append({QStringLiteral("ond_theme"), theme});
    // Named: g++ 12 destroys an aggregate temporary of a co_await expression twice.
    oidc::OidcClient::LoginOptions options{
        .extraParameters = parameters, .timeLimit = m_deps.loginTimeLimit, .cancel = cancel};
    auto flowing = m_client->loginAuthorizationCodeFlow(std::move(options));
    auto flow = co_await std::move(flowing);
    if (!*alive) {
        co_return std::optional<oidc::OidcUser>{};
    }
    Result<std::optional<oidc::OidcUser>> outcome = std::optional<oidc::OidcUser>{};
    if (flow) {
        if (cancel.isCancelled()) {
            m_log->i(QStringLiteral("Keycloak login cancelled from the app"));
        } else {
            m_log->i(QStringLiteral("Keycloak login finished (authenticated: %1)")
                         .arg(yesNo(flow->has_value())));
            outcome = *flow;
        }
    } else if (flow.error().reason == QLatin1String("window_closed")) {
        m_log->i(QStringLiteral("Keycloak login cancelled by the user (auth window closed)"));
    } else {
        outcome = std::unexpected(OidcFailure::toOndrelError(flow.error()));
    }
    co_await endLogin(cancel);
    co_return outcome;
}

QCoro::Task<void> KeycloakSessionManagerImpl::endLogin(oidc::CancelSignal cancel)
{
    if (m_pendingLoginCancel && *m_pendingLoginCancel == cancel) {
        m_pendingLoginCancel.reset();
    }
    if (m_client) {
        co_await m_client->releaseLoopbackListener(m_deps.listenerReleaseLimit);
    }
}

void KeycloakSessionManagerImpl::cancelPendingLogin()
{
    if (m_pendingLoginCancel && !m_pendingLoginCancel->isCancelled()) {
        m_pendingLoginCancel->cancel();
    }
}

QCoro::Task<std::optional<QString>> KeycloakSessionManagerImpl::ensureSessionRestored()
{
    auto alive = m_alive;
    const oidc::OidcStatus failed = co_await ensureInitialized();
    if (!*alive || failed) {
        co_return std::nullopt;
    }
    co_return accessToken();
}

QCoro::Task<Result<std::optional<oidc::OidcUser>>> KeycloakSessionManagerImpl::refreshSessionUser()
{
    if (m_refreshInFlight) {
        auto running = *m_refreshInFlight;
        co_return co_await running.future();
    }
    auto alive = m_alive;
    Completer<Result<std::optional<oidc::OidcUser>>> flight;
    m_refreshInFlight = flight;
    auto result = co_await runRefresh();
    if (*alive) {
        m_refreshInFlight.reset();
    }
    flight.complete(result);
    co_return result;
}

QCoro::Task<Result<std::optional<oidc::OidcUser>>> KeycloakSessionManagerImpl::runRefresh()
{
    auto alive = m_alive;
    oidc::OidcStatus failed = co_await ensureInitialized();
    if (!*alive) {
        co_return std::optional<oidc::OidcUser>{};
    }
    oidc::OidcResult<std::optional<oidc::OidcUser>> refreshed = std::optional<oidc::OidcUser>{};
    if (!failed) {
        m_log->i(QStringLiteral("Refreshing Keycloak access token"));
        refreshed = co_await m_client->refreshToken();
        if (!*alive) {
            co_return std::optional<oidc::OidcUser>{};
        }
        if (!refreshed) {
            failed = refreshed.error();
        }
    }
    if (failed) {
        const OndrelError error = OidcFailure::toOndrelError(*failed);
        m_log->e(QStringLiteral("Keycloak token refresh failed"),
                 {.cause = CausePtr(std::make_shared<KeycloakRefreshFailureCause>(error.cause))});
        co_return std::unexpected(error);
    }
    m_log->i(QStringLiteral("Keycloak token refresh ") +
             (refreshed->has_value() ? QStringLiteral("succeeded")
                                     : QStringLiteral("returned no user")));
    if (refreshed->has_value()) {
        m_rejectedTokenArmed = false;
    }
    co_return *refreshed;
}

QCoro::Task<KeycloakRefreshOutcome> KeycloakSessionManagerImpl::refreshSession()
{
    const auto result = co_await refreshSessionUser();
    if (!result) {
        co_return KeycloakRefreshOutcome::failed(
            KeycloakRefreshFailureCause::describe(result.error().cause));
    }
    if (!result->has_value()) {
        co_return KeycloakRefreshOutcome::noUser();
    }
    co_return KeycloakRefreshOutcome::user((*result)->tokens.accessToken);
}

bool KeycloakSessionManagerImpl::isAccessTokenExpiring() const
{
    const auto user = currentUser();
    return user && user->tokens.expiresAt - m_clock.now() <= kExpiringWithin;
}

QCoro::Task<void> KeycloakSessionManagerImpl::refreshIfExpiring()
{
    if (!isAccessTokenExpiring()) {
        co_return;
    }
    m_log->i(QStringLiteral(
        "Keycloak access token expired or about to; refreshing ahead of the next request"));
    co_await refreshSessionUser(); // a failure is logged there and goes no further
}

QCoro::Task<void> KeycloakSessionManagerImpl::forgetSession()
{
    if (!m_client) {
        co_return;
    }
    auto alive = m_alive;
    const oidc::OidcStatus failed = co_await m_client->forgetUser();
    if (!*alive) {
        co_return;
    }
    if (failed) {
        m_log->w(QStringLiteral("Keycloak session forgotten, but its store could not be cleared"),
                 {.ex = failureCause(*failed)});
        co_return;
    }
    m_log->i(QStringLiteral("Keycloak session forgotten"));
}

QCoro::Task<void> KeycloakSessionManagerImpl::logout(bool clearBrowserRealmSessionOnWeb)
{
    Q_UNUSED(clearBrowserRealmSessionOnWeb)
    auto alive = m_alive;
    const oidc::OidcStatus failed = co_await ensureInitialized();
    if (!*alive) {
        co_return;
    }
    if (failed) {
        m_log->w(QStringLiteral(
            "Keycloak init failed during logout; clearing the stored session directly"));
        co_await clearStoreDirectly();
        co_return;
    }
    const auto user = currentUser();
    if (!user) {
        co_return;
    }
    co_await endSessionOnServer(user->tokens.refreshToken);
    if (!*alive) {
        co_return;
    }
    co_await forgetSession();
    if (*alive) {
        m_log->i(QStringLiteral("Keycloak logout completed"));
    }
}

QCoro::Task<void> KeycloakSessionManagerImpl::endSessionOnServer(QString refreshToken)
{
    const auto& discovery = m_client->discovery();
    if (!discovery || !discovery->endSessionEndpoint || refreshToken.isEmpty()) {
        m_log->w(QStringLiteral(
            "No end-session endpoint or refresh token; ending the Keycloak session locally only"));
        co_return;
    }
    auto alive = m_alive;
    const auto status = co_await m_client->endSession(*discovery->endSessionEndpoint, refreshToken);
    if (!*alive) {
        co_return;
    }
    if (!status) {
        m_log->w(QStringLiteral("Keycloak end-session call failed"),
                 {.ex = failureCause(status.error())});
    } else if (*status / 100 == 2) {
        m_log->i(QStringLiteral("Keycloak session ended on the server"));
    } else {
        m_log->w(QStringLiteral("Keycloak end-session returned %1").arg(*status));
    }
}

QCoro::Task<void> KeycloakSessionManagerImpl::clearStoreDirectly()
{
    if (!m_tokenStore) {
        m_log->w(
            QStringLiteral("No Keycloak store to clear; the session may survive on this device"));
        co_return;
    }
    auto alive = m_alive;
    const auto cleared = co_await m_tokenStore->clear();
    if (!*alive) {
        co_return;
    }
    if (!cleared) {
        m_log->e(QStringLiteral("Could not clear the Keycloak store during logout"),
                 {.cause = failureCause(cleared.error())});
        co_return;
    }
    m_log->i(QStringLiteral("Keycloak session cleared from the store (%1 keys)").arg(*cleared));
}

} // namespace ondrel

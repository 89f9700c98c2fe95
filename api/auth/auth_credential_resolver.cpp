#include "api/auth/auth_credential_resolver.h"

#include "api/auth/credential_store.h"
#include "api/auth/keycloak_session_manager.h"
#include "domain/core/date_time.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"

namespace ondrel {

namespace {
const QString kBearerPrefix = QStringLiteral("Bearer ");

bool presentAndNotEmpty(const std::optional<QString>& token)
{
    return token && !token->isEmpty();
}
} // namespace

AuthCredentialResolver::AuthCredentialResolver(
    std::shared_ptr<KeycloakSessionManager> sessionManager, std::shared_ptr<CredentialStore> store,
    Clock& clock, std::shared_ptr<OndrelLogger> logger)
    : m_sessionManager(std::move(sessionManager)), m_store(std::move(store)), m_clock(clock),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("AuthCredentialResolver")))
{}

AuthCredentialResolver::~AuthCredentialResolver() = default;

bool AuthCredentialResolver::isKeycloakSession() const
{
    return m_store->isKeycloakSession();
}

bool AuthCredentialResolver::isUserBearerExempt(const QUrl& url)
{
    const QString path = url.path();
    return path.endsWith(QLatin1String("/login")) || path.endsWith(QLatin1String("/user/verify"));
}

std::optional<QString> AuthCredentialResolver::agentBearer(const CallContext& context)
{
    return context.agentToken;
}

std::optional<QString> AuthCredentialResolver::restoredUserBearer() const
{
    return m_sessionManager->accessToken();
}

void AuthCredentialResolver::forgetRotatedBearerIfSessionEnded()
{
    if (m_rotatedBearer && !isKeycloakSession()) {
        m_rotatedBearer.reset();
    }
}

QCoro::Task<RequestCredential> AuthCredentialResolver::resolve(bool hasAuthorization,
                                                               bool hasHvToken, QUrl url,
                                                               CallContext context)
{
    forgetRotatedBearerIfSessionEnded();
    // An agent's request goes as the agent and nothing else, never with the user's token.
    if (const auto agent = agentBearer(context)) {
        if (hasAuthorization) {
            co_return RequestCredential::none();
        }
        co_return RequestCredential::agentBearer(*agent);
    }
    // A request that already carries a service token goes as that account (leaving a workspace
    // for another signed-in account): the user's bearer beside it would win and act as the user.
    if (hasAuthorization || hasHvToken) {
        co_return RequestCredential::none();
    }
    if (isKeycloakSession() && !isUserBearerExempt(url)) {
        const auto bearer = co_await resolveUserBearer();
        if (presentAndNotEmpty(bearer)) {
            co_return RequestCredential::userBearer(*bearer);
        }
    }
    if (const auto token = m_store->getHvToken()) {
        co_return RequestCredential::hvToken(*token);
    }
    co_return RequestCredential::none();
}

QCoro::Task<std::optional<QString>> AuthCredentialResolver::resolveUserBearer()
{
    if (const auto current = m_sessionManager->accessToken()) {
        co_return current;
    }
    // The restore goes on after a time-out; the request just does not wait for it.
    const auto restored = co_await withTimeout(m_clock, m_sessionManager->ensureSessionRestored(),
                                               std::chrono::milliseconds(kSessionRestoreTimeout));
    if (!restored) {
        m_logger->w(QStringLiteral("Keycloak session restore timed out after %1, falling back "
                                   "to hvtoken")
                        .arg(formatDuration(kSessionRestoreTimeout)));
        co_return std::nullopt;
    }
    co_return *restored;
}

QCoro::Task<std::optional<QString>> AuthCredentialResolver::userBearer()
{
    if (!isKeycloakSession()) {
        co_return std::nullopt;
    }
    const auto bearer = co_await resolveUserBearer();
    co_return presentAndNotEmpty(bearer) ? bearer : std::nullopt;
}

QCoro::Task<HttpHeaders> AuthCredentialResolver::credentialHeaders()
{
    HttpHeaders headers;
    if (const auto bearer = co_await userBearer()) {
        headers.set(kAuthorizationHeader, kBearerPrefix + *bearer);
    } else if (const auto token = m_store->getHvToken()) {
        headers.set(kHvTokenHeader, *token);
    }
    co_return headers;
}

QCoro::Task<BearerRefreshResult>
AuthCredentialResolver::refreshUserBearer(std::optional<QString> sentAuthorizationHeader)
{
    const std::optional<QString> current = restoredUserBearer();
    if (sentAuthorizationHeader && presentAndNotEmpty(current) &&
        *sentAuthorizationHeader != kBearerPrefix + *current) {
        m_logger->d(QStringLiteral("The session was already refreshed after this request went "
                                   "out; reusing the current token"));
        co_return BearerRefreshResult{false, current};
    }

    const KeycloakRefreshOutcome outcome = co_await m_sessionManager->refreshSession();
    if (outcome.failure) {
        const KeycloakRefreshFailure& failure = *outcome.failure;
        if (failure.isOidcError) {
            m_logger->w(QStringLiteral("Keycloak refresh failed (%1)")
                            .arg(failure.errorCode.value_or(QStringLiteral("transport"))),
                        {.ex = textCause(failure.message), .stackTrace = {}});
            co_return BearerRefreshResult{failure.isRejectedGrant(), std::nullopt};
        }
        m_logger->w(QStringLiteral("Keycloak refresh failed"),
                    {.ex = textCause(failure.message), .stackTrace = {}});
        co_return BearerRefreshResult{false, std::nullopt};
    }
    if (!outcome.hasUser || !presentAndNotEmpty(outcome.accessToken)) {
        co_return BearerRefreshResult{true, std::nullopt};
    }
    if (current && *current != *outcome.accessToken) {
        m_rotatedBearer = current;
    }
    co_return BearerRefreshResult{false, outcome.accessToken};
}

QCoro::Task<BearerFreshness> AuthCredentialResolver::ensureUserBearerFresh()
{
    if (!isKeycloakSession()) {
        co_return BearerFreshness{false};
    }
    co_await resolveUserBearer();
    if (m_sessionManager->isAccessTokenExpiring()) {
        m_logger->d(QStringLiteral("Keycloak access token expired or about to; refreshing ahead "
                                   "of the next request"));
        const BearerRefreshResult result = co_await refreshUserBearer();
        co_return BearerFreshness{result.sessionExpired};
    }
    co_return BearerFreshness{false};
}

bool AuthCredentialResolver::isUserBearer(const std::optional<QString>& authorizationHeader) const
{
    if (!authorizationHeader || !isKeycloakSession()) {
        return false;
    }
    for (const auto& candidate : {restoredUserBearer(), m_rotatedBearer}) {
        if (presentAndNotEmpty(candidate) && *authorizationHeader == kBearerPrefix + *candidate) {
            return true;
        }
    }
    return false;
}

bool AuthCredentialResolver::isKeycloakSessionLost() const
{
    return isKeycloakSession() && m_sessionManager->hasNoSessionAfterInit();
}

} // namespace ondrel

#include "api/auth/dio_auth_interceptor.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "api/auth/service_credential.h"
#include "api/http/http_client.h"
#include "api/netlog/network_log_masking.h"
#include "domain/core/logger_factory.h"

namespace ondrel {

DioAuthInterceptor::DioAuthInterceptor(Deps deps, HttpClient& client,
                                       std::shared_ptr<OndrelLogger> logger)
    : m_deps(std::move(deps)), m_client(client),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("DioAuthInterceptor")))
{}

QCoro::Task<ErrorStep> DioAuthInterceptor::onError(HttpFailure failure)
{
    if (failure.statusCode() != 401) {
        co_return ErrorStep::next(std::move(failure));
    }
    const HttpRequest request = failure.request;
    const QString url = NetworkLogMasking::urlForLog(request->uri());
    if (request->extra.retriedAfterKeycloakRefresh) {
        m_logger->d(QStringLiteral("401 again after a refresh for %1 — giving up").arg(url));
        co_return ErrorStep::next(std::move(failure));
    }
    const std::shared_ptr<AuthCredentialResolver> resolver = m_deps.resolver;
    if (!resolver) {
        co_return ErrorStep::next(std::move(failure));
    }

    if (const auto sent = request->headers.value(kAuthorizationHeader)) {
        // An agent's bearer or a header the caller set is not ours to refresh.
        if (!resolver->isUserBearer(sent)) {
            co_return ErrorStep::next(std::move(failure));
        }
        m_logger->d(QStringLiteral("401 on %1 with the current user bearer — refreshing the "
                                   "Keycloak session")
                        .arg(url));
        const BearerRefreshResult refreshed = co_await resolver->refreshUserBearer(sent);
        if (refreshed.token) {
            co_return co_await replay(std::move(failure), *refreshed.token, url);
        }
        if (refreshed.sessionExpired) {
            m_logger->w(
                QStringLiteral("Keycloak session is expired; propagating the 401 for %1").arg(url));
            co_await endSession(request);
        } else {
            m_logger->w(QStringLiteral("Keycloak refresh did not complete; propagating the 401 "
                                       "for %1")
                            .arg(url));
        }
        co_return ErrorStep::next(std::move(failure));
    }

    // Only a request whose credential the stack chose acts as the signed-in user on a replay:
    // one that went out with a token of its own (another account's) or to another origin than
    // the service's keeps its 401.
    const bool replayable = (request->extra.values.value(credentialFromStackExtra()).toBool() ||
                             !request->headers.has(kHvTokenHeader)) &&
                            isServiceOrigin(request->uri());
    if (replayable && resolver->isKeycloakSession() &&
        !AuthCredentialResolver::isUserBearerExempt(request->uri())) {
        m_logger->d(QStringLiteral("401 on %1 sent on the hvtoken fallback — restoring the "
                                   "Keycloak session")
                        .arg(url));
        co_await resolver->ensureUserBearerFresh();
        const auto bearer = resolver->restoredUserBearer();
        if (bearer && !bearer->isEmpty()) {
            request->headers.remove(kHvTokenHeader);
            co_return co_await replay(std::move(failure), *bearer, url);
        }
        if (resolver->isKeycloakSessionLost()) {
            m_logger->w(QStringLiteral("401 on %1 with no Keycloak session left behind the marker "
                                       "— ending the session")
                            .arg(url));
            co_await endSession(request);
        }
    }
    co_return ErrorStep::next(std::move(failure));
}

bool DioAuthInterceptor::isServiceOrigin(const QUrl& url) const
{
    const QUrl base(m_client.options().baseUrl);
    return base.isEmpty() || isSameOrigin(url, base);
}

QCoro::Task<ErrorStep> DioAuthInterceptor::replay(HttpFailure failure, QString bearer, QString url)
{
    const HttpRequest request = failure.request;
    request->extra.retriedAfterKeycloakRefresh = true;
    request->headers.set(kAuthorizationHeader, QStringLiteral("Bearer ") + bearer);
    HttpResult result = co_await m_client.fetch(request);
    if (result) {
        m_logger->d(QStringLiteral("Replay after refresh succeeded for %1").arg(url));
        co_return ErrorStep::resolve(std::move(*result));
    }
    co_return ErrorStep::next(std::move(result.error()));
}

QCoro::Task<void> DioAuthInterceptor::endSession(HttpRequest request)
{
    const std::shared_ptr<KeycloakSessionExpiryHandler> handler =
        m_deps.sessionExpiry ? m_deps.sessionExpiry() : nullptr;
    if (!handler) {
        co_return;
    }
    request->extra.sessionEnded = true;
    co_await handler->handleExpiredSession();
}

} // namespace ondrel

#include "app/core/websocket/socket_handshake_credential.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

// Keeps the handler alive until its work ends; nobody waits for it.
QCoro::Task<void> endExpiredSession(std::shared_ptr<KeycloakSessionExpiryHandler> handler)
{
    co_await handler->handleExpiredSession();
}

} // namespace

nlohmann::ordered_json HandshakeCredential::toJson() const
{
    return nlohmann::ordered_json{{key.toStdString(), value.toStdString()}};
}

SocketHandshakeCredential::SocketHandshakeCredential(Deps deps) : m_deps(std::move(deps))
{
    if (!m_deps.logger) {
        m_deps.logger = LoggerFactory::getLogger(QStringLiteral("SocketHandshakeCredential"));
    }
}

QCoro::Task<std::optional<HandshakeCredential>> SocketHandshakeCredential::resolve()
{
    // Copies: nothing of this object is touched after the first suspension.
    const Deps deps = m_deps;
    const std::shared_ptr<AuthCredentialResolver> resolver =
        deps.resolver ? deps.resolver() : nullptr;
    std::optional<QString> bearer;
    if (resolver) {
        const BearerFreshness freshness = co_await resolver->ensureUserBearerFresh();
        if (freshness.sessionExpired) {
            deps.logger->w(QStringLiteral(
                "Keycloak session is unrecoverable; ending it instead of connecting the socket"));
            if (const auto handler = deps.sessionExpiry ? deps.sessionExpiry() : nullptr) {
                runDetached(endExpiredSession(handler),
                            QStringLiteral("ending the expired session"));
            }
            co_return std::nullopt;
        }
        bearer = co_await resolver->userBearer();
    }
    if (bearer) {
        co_return HandshakeCredential{.key = QStringLiteral("authorization"),
                                      .value = QStringLiteral("Bearer ") + *bearer};
    }
    // An empty stored token still counts: the service decides what it is worth.
    if (const auto token =
            deps.localRepository ? deps.localRepository->getHvToken() : std::optional<QString>()) {
        co_return HandshakeCredential{.key = QStringLiteral("hvtoken"), .value = *token};
    }
    co_return std::nullopt;
}

} // namespace ondrel

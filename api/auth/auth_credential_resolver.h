#pragma once

#include "api/auth/request_credential.h"
#include "api/http/http_headers.h"
#include "domain/core/call_context.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The two headers that carry the service credential.
inline const QString kAuthorizationHeader = QStringLiteral("Authorization");
inline const QString kHvTokenHeader = QStringLiteral("hvtoken");

class Clock;
class CredentialStore;
class KeycloakSessionManager;
class OndrelLogger;

// Outcome of `refreshUserBearer`: expired (the token is gone or the grant was rejected), a new
// token, or neither (the refresh did not complete: no network and the like).
struct BearerRefreshResult
{
    bool sessionExpired = false;
    std::optional<QString> token;
};

struct BearerFreshness
{
    bool sessionExpired = false;
};

// The one place that decides which credential a request carries: the agent's bearer bound to the
// call, the user's OpenID Connect bearer, or the stored service token in `hvtoken`; and that
// refreshes the user's bearer. Both REST clients, the socket handshake and the offline queue ask
// it. Everything but `rotatedBearer` is read anew on every call.
class AuthCredentialResolver
{
public:
    static constexpr std::chrono::seconds kSessionRestoreTimeout{10};

    AuthCredentialResolver(std::shared_ptr<KeycloakSessionManager> sessionManager,
                           std::shared_ptr<CredentialStore> store, Clock& clock,
                           std::shared_ptr<OndrelLogger> logger = nullptr);
    ~AuthCredentialResolver();

    // The credential for a request that already carries (or not) `Authorization` / `hvtoken`.
    // Never answers a header the request already has.
    QCoro::Task<RequestCredential> resolve(bool hasAuthorization, bool hasHvToken, QUrl url,
                                           CallContext context);
    // `Authorization` with the user's bearer, else `hvtoken` with the stored token, else empty.
    QCoro::Task<HttpHeaders> credentialHeaders();
    QCoro::Task<std::optional<QString>> userBearer();
    // Never fails: failures are folded into the result. When the failed request carried an older
    // bearer than the current one, the current one is reused without a refresh.
    QCoro::Task<BearerRefreshResult>
    refreshUserBearer(std::optional<QString> sentAuthorizationHeader = std::nullopt);
    QCoro::Task<BearerFreshness> ensureUserBearerFresh();

    std::optional<QString> restoredUserBearer() const;
    static std::optional<QString> agentBearer(const CallContext& context);
    // The header carries the user's current bearer, or the one replaced by the last refresh.
    bool isUserBearer(const std::optional<QString>& authorizationHeader) const;
    // Sign-in calls ("/login", "/user/verify") never carry the user's bearer.
    static bool isUserBearerExempt(const QUrl& url);
    bool isKeycloakSession() const;
    // The marker says OpenID Connect, but no session stands behind it any more.
    bool isKeycloakSessionLost() const;

    const std::optional<QString>& rotatedBearer() const { return m_rotatedBearer; }

private:
    QCoro::Task<std::optional<QString>> resolveUserBearer();
    void forgetRotatedBearerIfSessionEnded();

    std::shared_ptr<KeycloakSessionManager> m_sessionManager;
    std::shared_ptr<CredentialStore> m_store;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    // The bearer current just before the last refresh that changed it: a request that left a
    // moment before the refresh still carries it, and its 401 is still the user's.
    std::optional<QString> m_rotatedBearer;
};

} // namespace ondrel

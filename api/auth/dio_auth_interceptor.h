#pragma once

#include "api/http/http_interceptor.h"

#include <QUrl>
#include <functional>
#include <memory>

namespace ondrel {

class AuthCredentialResolver;
class HttpClient;
class KeycloakSessionExpiryHandler;
class OndrelLogger;

// The first client's 401 handler, the chain's last member. A request sent with the user's
// bearer refreshes it and is replayed once; one sent on the `hvtoken` fallback although an
// OpenID Connect session exists restores the session and is replayed; a session that is gone
// for good is ended, and the failure marked `session_ended`. A replayed request is never
// replayed again, and a request is replayed with the user's bearer only when the stack chose its
// credential and it went to the service's own origin.
class DioAuthInterceptor final : public HttpInterceptor
{
public:
    struct Deps
    {
        // Without it every 401 passes on untouched.
        std::shared_ptr<AuthCredentialResolver> resolver;
        // Asked only when a session ends: sign-in implements it and itself sends through this
        // chain, so it is made after the chain. Absent or answering null: nothing is ended.
        std::function<std::shared_ptr<KeycloakSessionExpiryHandler>()> sessionExpiry;
    };

    DioAuthInterceptor(Deps deps, HttpClient& client,
                       std::shared_ptr<OndrelLogger> logger = nullptr);

    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    QCoro::Task<ErrorStep> replay(HttpFailure failure, QString bearer, QString url);
    bool isServiceOrigin(const QUrl& url) const;
    QCoro::Task<void> endSession(HttpRequest request);

    Deps m_deps;
    HttpClient& m_client;
    std::shared_ptr<OndrelLogger> m_logger;
};

} // namespace ondrel

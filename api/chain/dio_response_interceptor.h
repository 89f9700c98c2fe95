#pragma once

#include "api/auth/service_credential.h"
#include "api/http/dio_retry_policy.h"
#include "api/http/http_interceptor.h"

#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

class Analytics;
class AuthCredentialResolver;
class Clock;
class CredentialStore;
class HttpClient;
class NetworkTrafficCounter;
class OndrelLogger;

// The platform facts the common headers carry; injected so tests pin them.
struct RequestEnvironment
{
    // The app's version, a space and its build number in parentheses; read on the first request.
    std::function<QString()> appVersion;
    // The local time's offset from UTC in whole minutes.
    std::function<int()> utcOffsetMinutes;
    RandomSource random;

    // The running app's version, the local offset at `clock`'s present time (which must outlive
    // the environment) and the default random source.
    static RequestEnvironment system(const Clock& clock);
};

// What the response interceptors of both clients use. Each may be null in a tool or a test:
// nothing is counted or tracked without it.
struct ResponseInterceptorDeps
{
    // Chooses each request's credential; without it the stored service token is sent.
    std::shared_ptr<AuthCredentialResolver> resolver;
    // Read for that token when there is no resolver.
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<NetworkTrafficCounter> traffic;
    std::shared_ptr<Analytics> analytics;
};

// The first client's central member: the credential and common headers of every request, the
// traffic count and response line, automatic retries of overloaded GETs, and the failure log.
//
// It re-sends through its own client, so a retry runs the whole chain again (a fresh
// `start-time`, the network log and the breaker see each attempt); the retry count travels in the
// request's extra, so nested retries stop at five in all.
class DioResponseInterceptor final : public HttpInterceptor
{
public:
    using Deps = ResponseInterceptorDeps;

    DioResponseInterceptor(Deps deps, HttpClient& client, RequestEnvironment environment,
                           std::shared_ptr<OndrelLogger> logger = nullptr);

    QCoro::Task<RequestStep> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

    // Not a transport failure, and no status or a status crash reports want.
    static bool shouldReportHttpFailure(const HttpFailure& failure);

private:
    QCoro::Task<void> attachCredential(HttpRequest request);
    void logFailure(HttpFailure& failure);
    void trackEvent(const QString& event, std::vector<std::pair<QString, QString>> properties);

    Deps m_deps;
    HttpClient& m_client;
    ServiceCredentialStep m_credential;
    RequestEnvironment m_environment;
    std::shared_ptr<OndrelLogger> m_logger;
    std::optional<QString> m_appVersion;
};

} // namespace ondrel

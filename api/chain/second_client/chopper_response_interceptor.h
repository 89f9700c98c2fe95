#pragma once

#include "api/auth/service_credential.h"
#include "api/chain/dio_response_interceptor.h"
#include "second_api_client/chopper_interceptor.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {
class Clock;
class OndrelLogger;
} // namespace ondrel

namespace ondrel::second_api_client {

// `ChopperResponseInterceptor`: the second client's credential and common headers, traffic count,
// response line and access-denied event.
//
// Before the call: the credential of the step both clients share (ServiceCredentialStep: only for
// the service's own origin, only added, never replaced), then `platform` "iOS",
// `mobile-app-version` and `timezone-offset` unless present, and `start-time` always. After the
// answer: the traffic count, the line "RESPONSE: <METHOD> - <url> - StatusCode: <status>
// Duration: <ms> ms", and for a signed-in user an answer outside 200 to 299 gives "Error <url>
// StatusCode:<status>", a 403 also the analytics event "Access Denied".
// Failures of the rest of the chain pass through untouched.
//
// This member is written for the second client's own chain (continuation style, an authenticator
// and a converter), not as a hook of api/'s first-client chain: the 30-second limit that follows it
// must wrap the authenticator's second send and the conversion, which hooks cannot do.
class ChopperResponseInterceptor final : public ChopperInterceptor
{
public:
    using Deps = ResponseInterceptorDeps;

    // `signedInUserId` answers the signed-in user's id, empty when nobody is signed in.
    ChopperResponseInterceptor(Deps deps, Clock& clock, std::function<QString()> signedInUserId,
                               RequestEnvironment environment,
                               std::shared_ptr<OndrelLogger> logger = nullptr);

    QCoro::Task<ChopperResult> intercept(ChopperChain chain) override;

private:
    QCoro::Task<ChopperRequest> applyCredential(ChopperRequest request);
    void countTraffic(qint64 requestBytes, const ChopperResponse& response);
    void onError(int status, const QString& url);

    Deps m_deps;
    Clock& m_clock;
    ServiceCredentialStep m_credential;
    std::function<QString()> m_signedInUserId;
    RequestEnvironment m_environment;
    std::shared_ptr<OndrelLogger> m_logger;
    std::optional<QString> m_appVersion;
};

} // namespace ondrel::second_api_client

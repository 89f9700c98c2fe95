#pragma once

#include "api/auth/dio_auth_interceptor.h"
#include "api/chain/dio_response_interceptor.h"

#include <memory>

namespace ondrel {

class Clock;
class ForceLogoutHandler;
class HttpClient;
class HttpInterceptor;
class NetworkLogStore;

// The members the network circuit breaker adds to the first client's chain; absent for a client
// that does not go through the application's breaker (the agents service's).
struct CircuitBreakerMembers
{
    std::shared_ptr<HttpInterceptor> onRequest;
    std::shared_ptr<HttpInterceptor> onResponse;
};

// Everything the first client's members use; what is null is skipped (see each member).
struct FirstClientChainDeps
{
    ResponseInterceptorDeps response;
    std::shared_ptr<NetworkLogStore> networkLog;
    std::shared_ptr<ForceLogoutHandler> forceLogout;
    DioAuthInterceptor::Deps auth;
    CircuitBreakerMembers breaker;
};

// Appends the first client's members in their fixed order: network log, receive-time-out
// override, breaker (request side), response interceptor, 403 authenticator, breaker (response
// side), 401 interceptor. The order matters: the network log sees every attempt of a retry, and
// the 401 member runs last, after the failure log and the breaker have seen the failure.
void installFirstClientChain(HttpClient& client, Clock& clock, FirstClientChainDeps deps,
                             RequestEnvironment environment);

} // namespace ondrel

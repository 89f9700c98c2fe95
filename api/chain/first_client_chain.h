#pragma once

#include "api/chain/dio_response_interceptor.h"

#include <memory>

namespace ondrel {

class Clock;
class HttpClient;
class HttpInterceptor;
class Locator;

// The members the network circuit breaker adds to the first client's chain; absent for a client
// that does not go through the global breaker (the agents service's).
struct CircuitBreakerMembers {
    std::shared_ptr<HttpInterceptor> onRequest;
    std::shared_ptr<HttpInterceptor> onResponse;
};

// Appends the first client's members in their fixed order: network log, receive-time-out
// override, breaker (request side), response interceptor, 403 authenticator, breaker (response
// side), 401 interceptor. The order matters: the network log sees every attempt of a retry, and
// the 401 member runs last, after the failure log and the breaker have seen the failure.
void installFirstClientChain(HttpClient& client, Locator& locator, Clock& clock,
                             CircuitBreakerMembers breaker = {},
                             RequestEnvironment environment = RequestEnvironment::system());

} // namespace ondrel

#pragma once

#include "api/chain/first_client_chain.h"
#include "api/http/http_interceptor.h"

namespace ondrel {

class NetworkCircuitBreaker;

// The first client's request and error hooks of the circuit breaker (chain position 3). While
// the breaker is open a request to anything but the health probe is refused at once, as a cancel
// failure wrapping `CircuitBreakerOpenException`, and the refusal goes straight to the caller
// without the error hooks. A raw transport failure is counted.
class DioCircuitBreakerRequestInterceptor final : public HttpInterceptor
{
public:
    explicit DioCircuitBreakerRequestInterceptor(NetworkCircuitBreaker& breaker)
        : m_breaker(breaker)
    {}

    QCoro::Task<RequestStep> onRequest(HttpRequest request) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    NetworkCircuitBreaker& m_breaker;
};

// The first client's response hook of the circuit breaker (chain position 6): a 2xx answer is a
// success.
class DioCircuitBreakerResponseInterceptor final : public HttpInterceptor
{
public:
    explicit DioCircuitBreakerResponseInterceptor(NetworkCircuitBreaker& breaker)
        : m_breaker(breaker)
    {}

    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;

private:
    NetworkCircuitBreaker& m_breaker;
};

// Both hooks, for `installFirstClientChain`.
CircuitBreakerMembers circuitBreakerMembers(NetworkCircuitBreaker& breaker);

} // namespace ondrel

#pragma once

#include "api/http/raw_transport_failure.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_probe_paths.h"
#include "domain/core/result.h"

#include <expected>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The second client's breaker hooks. That client's members each get the request and the rest of
// the chain, and its failures are error causes; the hooks are written against exactly that much
// (`proceed` runs the rest of the chain) so they fit whatever request and answer types it has.
template <class Response> using ChainProceed = std::function<QCoro::Task<CauseResult<Response>>()>;

// Refuses every request but the health probe while the breaker is open, with the
// `CircuitBreakerOpenException` itself; counts a raw transport failure of the rest of the chain
// and passes that failure on unchanged.
class CircuitBreakerInterceptor
{
public:
    explicit CircuitBreakerInterceptor(NetworkCircuitBreaker& breaker) : m_breaker(&breaker) {}

    template <class Response>
    QCoro::Task<CauseResult<Response>> intercept(QString path, ChainProceed<Response> proceed) const
    {
        if (m_breaker->isOpen() && !NetworkProbePaths::isProbe(path)) {
            co_return std::unexpected(CircuitBreakerOpenException::make());
        }
        CauseResult<Response> result = co_await proceed();
        if (!result && isRawTransportFailure(result.error().get())) {
            m_breaker->reportFailure();
        }
        co_return result;
    }

private:
    NetworkCircuitBreaker* m_breaker;
};

// Reports a success for a 2xx answer of the rest of the chain; other statuses and failures pass
// untouched.
class CircuitBreakerResponseInterceptor
{
public:
    explicit CircuitBreakerResponseInterceptor(NetworkCircuitBreaker& breaker) : m_breaker(&breaker)
    {}

    template <class Response>
    QCoro::Task<CauseResult<Response>> intercept(ChainProceed<Response> proceed,
                                                 std::function<int(const Response&)> statusOf) const
    {
        CauseResult<Response> result = co_await proceed();
        if (result) {
            const int status = statusOf(*result);
            if (status >= 200 && status <= 299) {
                m_breaker->reportSuccess();
            }
        }
        co_return result;
    }

private:
    NetworkCircuitBreaker* m_breaker;
};

} // namespace ondrel

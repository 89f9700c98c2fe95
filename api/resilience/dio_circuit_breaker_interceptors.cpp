#include "api/resilience/dio_circuit_breaker_interceptors.h"

#include "api/http/raw_transport_failure.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_probe_paths.h"

namespace ondrel {

QCoro::Task<RequestStep> DioCircuitBreakerRequestInterceptor::onRequest(HttpRequest request)
{
    if (m_breaker.isOpen() && !NetworkProbePaths::isProbe(request->uri().path())) {
        auto refusal = std::make_shared<CircuitBreakerOpenException>();
        const QString message = refusal->message();
        co_return RequestStep::reject(HttpFailure::of(HttpFailureKind::cancel, std::move(request),
                                                      message, std::move(refusal)));
    }
    co_return RequestStep::next();
}

QCoro::Task<ErrorStep> DioCircuitBreakerRequestInterceptor::onError(HttpFailure failure)
{
    if (isRawTransportFailure(failure)) {
        m_breaker.reportFailure();
    }
    co_return ErrorStep::next(std::move(failure));
}

QCoro::Task<ResponseStep> DioCircuitBreakerResponseInterceptor::onResponse(HttpResponse response)
{
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        m_breaker.reportSuccess();
    }
    co_return ResponseStep::next(std::move(response));
}

CircuitBreakerMembers circuitBreakerMembers(NetworkCircuitBreaker& breaker)
{
    return {std::make_shared<DioCircuitBreakerRequestInterceptor>(breaker),
            std::make_shared<DioCircuitBreakerResponseInterceptor>(breaker)};
}

} // namespace ondrel

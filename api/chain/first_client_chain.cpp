#include "api/chain/first_client_chain.h"

#include "api/auth/dio_auth_interceptor.h"
#include "api/auth/dio_authenticator.h"
#include "api/http/http_client.h"
#include "api/netlog/network_log_dio_interceptor.h"
#include "api/chain/receive_timeout_override_interceptor.h"

namespace ondrel {

void installFirstClientChain(HttpClient& client, Locator& locator, Clock& clock,
                             CircuitBreakerMembers breaker, RequestEnvironment environment)
{
    client.addInterceptor(std::make_shared<NetworkLogDioInterceptor>(locator, clock));
    client.addInterceptor(std::make_shared<ReceiveTimeoutOverrideInterceptor>());
    if (breaker.onRequest) {
        client.addInterceptor(std::move(breaker.onRequest));
    }
    client.addInterceptor(
        std::make_shared<DioResponseInterceptor>(locator, client, std::move(environment)));
    client.addInterceptor(std::make_shared<DioAuthenticator>(locator));
    if (breaker.onResponse) {
        client.addInterceptor(std::move(breaker.onResponse));
    }
    client.addInterceptor(std::make_shared<DioAuthInterceptor>(locator, client));
}

} // namespace ondrel

#include "api/chain/first_client_chain.h"

#include "api/auth/dio_authenticator.h"
#include "api/chain/receive_timeout_override_interceptor.h"
#include "api/http/http_client.h"
#include "api/netlog/network_log_dio_interceptor.h"

namespace ondrel {

void installFirstClientChain(HttpClient& client, Clock& clock, FirstClientChainDeps deps,
                             RequestEnvironment environment)
{
    client.addInterceptor(
        std::make_shared<NetworkLogDioInterceptor>(std::move(deps.networkLog), clock));
    client.addInterceptor(std::make_shared<ReceiveTimeoutOverrideInterceptor>());
    if (deps.breaker.onRequest) {
        client.addInterceptor(std::move(deps.breaker.onRequest));
    }
    client.addInterceptor(std::make_shared<DioResponseInterceptor>(std::move(deps.response), client,
                                                                   std::move(environment)));
    client.addInterceptor(std::make_shared<DioAuthenticator>(std::move(deps.forceLogout)));
    if (deps.breaker.onResponse) {
        client.addInterceptor(std::move(deps.breaker.onResponse));
    }
    client.addInterceptor(std::make_shared<DioAuthInterceptor>(std::move(deps.auth), client));
}

} // namespace ondrel

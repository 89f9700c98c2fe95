#include "app/core/websocket/web_socket_wiring.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "api/resilience/network_circuit_breaker.h"
#include "app/core/websocket/get_socket_is_connected_impl.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/preferences/local_repository.h"
#include "platform/locator/locator.h"

namespace ondrel {
namespace {

template <class T> std::shared_ptr<T> registeredOrNone(Locator& locator)
{
    return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
}

} // namespace

void registerWebSocketProvider(Locator& locator, Clock& clock,
                               std::function<QString()> websocketBaseUrl)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<WebSocketProviderImpl>(
        [registry, time, websocketBaseUrl] {
            auto credentials =
                std::make_shared<SocketHandshakeCredential>(SocketHandshakeCredential::Deps{
                    .resolver =
                        [registry] { return registeredOrNone<AuthCredentialResolver>(*registry); },
                    .localRepository = registry->get<LocalRepository>(),
                    .sessionExpiry =
                        [registry] {
                            return registeredOrNone<KeycloakSessionExpiryHandler>(*registry);
                        },
                    .logger = nullptr,
                });
            return std::make_shared<WebSocketProviderImpl>(
                WebSocketProviderImpl::Deps{
                    .credentials = credentials,
                    .websocketBaseUrl = websocketBaseUrl,
                    .socketOptions = {},
                    .isCircuitOpen =
                        [registry] {
                            const auto breaker = registeredOrNone<NetworkCircuitBreaker>(*registry);
                            return breaker && breaker->isOpen();
                        },
                    .logger = nullptr,
                },
                *time);
        },
        [](WebSocketProviderImpl& provider) { provider.close(); });
    locator.registerLazySingleton<WebSocketProvider>(
        [registry] { return registry->get<WebSocketProviderImpl>(); });
    locator.registerLazySingleton<GetSocketIsConnected>([registry] {
        return std::make_shared<GetSocketIsConnectedImpl>(registry->get<WebSocketProviderImpl>());
    });
}

} // namespace ondrel

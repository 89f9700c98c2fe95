#pragma once

#include <QString>
#include <functional>

namespace ondrel {

class Clock;
class Locator;

// Wiring code: registers the one socket provider in the locator, as `WebSocketProviderImpl` and
// as the `WebSocketProvider` port (the same object, made at first use, closed when disposed), and
// the `GetSocketIsConnected` use case over it.
//
// The provider's collaborators are looked up when they are needed: the `LocalRepository` (the
// stored token; required when the provider is made), `AuthCredentialResolver` and
// `KeycloakSessionExpiryHandler` (optional, at each handshake) and `NetworkCircuitBreaker`
// (optional, at each listening report). `websocketBaseUrl` is read at each connect
// (`NetworkWiring::getWebsocketBaseUrl`). The clock and the locator must outlive the provider.
void registerWebSocketProvider(Locator& locator, Clock& clock,
                               std::function<QString()> websocketBaseUrl);

} // namespace ondrel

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

// Wiring code: registers the socket's event consumers (`MessageWebSocket`,
// `ConversationWebSocket`, `InboxWebSocket`, `UserLifecycleWebSocket`,
// `ResourceUpdatesWebSocket`), each one instance made at first use over the registered provider,
// `InstrumentedMessageRepository` and `NetworkRequestDispatcher` (looked up at each request);
// the ports of subsystems not built yet (forwards, attachment data, the profile refresh, the
// inbox notifications) are taken when registered.
void registerSocketConsumers(Locator& locator, Clock& clock);
// The application root's start and end of the consumers, in this order.
void initSocketConsumers(Locator& locator);
void disposeSocketConsumers(Locator& locator);

} // namespace ondrel

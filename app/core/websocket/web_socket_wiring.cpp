#include "app/core/websocket/web_socket_wiring.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/keycloak_session_expiry_handler.h"
#include "api/resilience/network_circuit_breaker.h"
#include "app/core/websocket/conversation_web_socket.h"
#include "app/core/websocket/get_socket_is_connected_impl.h"
#include "app/core/websocket/message_web_socket.h"
#include "app/core/websocket/resource_updates_web_socket.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/messages/repository/instrumented_message_repository.h"
#include "data/preferences/local_repository.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "platform/locator/locator.h"

namespace ondrel {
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
                        [registry] { return registry->getIfRegistered<AuthCredentialResolver>(); },
                    .localRepository = registry->get<LocalRepository>(),
                    .sessionExpiry =
                        [registry] {
                            return registry->getIfRegistered<KeycloakSessionExpiryHandler>();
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
                            const auto breaker = registry->getIfRegistered<NetworkCircuitBreaker>();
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

namespace {

// Asks the registered dispatcher, looked up at each request (it may come after the consumers).
RequestTrigger dispatcherTrigger(Locator* registry)
{
    return [registry](RequestType type) {
        if (auto dispatcher = registry->getIfRegistered<NetworkRequestDispatcher>()) {
            (void)dispatcher->trigger(type);
        }
    };
}

} // namespace

void registerSocketConsumers(Locator& locator, Clock& clock)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<MessageWebSocket>([registry] {
        return std::make_shared<MessageWebSocket>(
            *registry->get<WebSocketProviderImpl>(),
            MessageWebSocket::Deps{.messages = registry->get<InstrumentedMessageRepository>(),
                                   .trigger = dispatcherTrigger(registry),
                                   .forwards = registry->getIfRegistered<MessageForwardRemover>(),
                                   .fetchAttachments =
                                       registry->getIfRegistered<FetchAttachmentData>(),
                                   .logger = nullptr});
    });
    locator.registerLazySingleton<ConversationWebSocket>([registry, time] {
        return std::make_shared<ConversationWebSocket>(*registry->get<WebSocketProviderImpl>(),
                                                       *time);
    });
    locator.registerLazySingleton<InboxWebSocket>([registry] {
        return std::make_shared<InboxWebSocket>(*registry->get<WebSocketProviderImpl>(),
                                                registry->getIfRegistered<InboxNotificationSink>());
    });
    locator.registerLazySingleton<UserLifecycleWebSocket>([registry] {
        return std::make_shared<UserLifecycleWebSocket>(
            *registry->get<WebSocketProviderImpl>(),
            registry->getIfRegistered<UserProfileRefresher>(), registry->get<LocalRepository>());
    });
    locator.registerLazySingleton<ResourceUpdatesWebSocket>([registry] {
        return std::make_shared<ResourceUpdatesWebSocket>(*registry->get<WebSocketProviderImpl>(),
                                                          dispatcherTrigger(registry));
    });
}

void initSocketConsumers(Locator& locator)
{
    locator.get<MessageWebSocket>()->init();
    locator.get<ConversationWebSocket>()->init();
    locator.get<InboxWebSocket>()->init();
    locator.get<UserLifecycleWebSocket>()->init();
    locator.get<ResourceUpdatesWebSocket>()->init();
}

void disposeSocketConsumers(Locator& locator)
{
    locator.get<MessageWebSocket>()->dispose();
    locator.get<ConversationWebSocket>()->dispose();
    locator.get<InboxWebSocket>()->dispose();
    locator.get<UserLifecycleWebSocket>()->dispose();
    locator.get<ResourceUpdatesWebSocket>()->dispose();
}

} // namespace ondrel

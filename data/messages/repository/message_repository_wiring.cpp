#include "data/messages/repository/message_repository_wiring.h"

#include "api/facade/ondrel_api.h"
#include "data/messages/remote/instrumented_remote_message_data_source.h"
#include "data/messages/repository/instrumented_message_repository.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/messages/store/instrumented_local_message_data_source.h"
#include "data/preferences/local_repository.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/locator/locator.h"
#include "utils/analytics.h"

namespace ondrel {

void registerMessageRepository(Locator& locator, Clock& clock)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    const QString implName = QString::fromLatin1(kMessageRepositoryImplName);
    locator.registerLazySingleton<SwaggerRemoteMessageDataSource>([registry] {
        return std::make_shared<SwaggerRemoteMessageDataSource>(*registry->get<OndrelApi>());
    });
    locator.registerLazySingleton<RemoteMessageDataSource>([registry] {
        return std::make_shared<InstrumentedRemoteMessageDataSource>(
            registry->get<SwaggerRemoteMessageDataSource>(),
            *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<LocalMessageDataSource>([registry] {
        return std::make_shared<InstrumentedLocalMessageDataSource>(
            registry->get<LocalMessageDataSourceImpl>(), *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<LocalMessageInteractionDataSource>([registry] {
        return std::make_shared<LocalMessageInteractionDataSourceImpl>(
            *registry->get<docstore::DocumentDatabase>());
    });
    locator.registerLazySingleton<MessageRepositoryImpl>(
        [registry, time] {
            return MessageRepositoryImpl::create(
                {.local = registry->get<LocalMessageDataSource>(),
                 .localInteractions = registry->get<LocalMessageInteractionDataSource>(),
                 .remote = registry->get<RemoteMessageDataSource>(),
                 .audioCache = registry->getIfRegistered<AudioCacheRepository>(),
                 .localRepository = registry->get<LocalRepository>(),
                 .conversations = registry->getIfRegistered<MessageConversationServices>(),
                 .requestTimeInfo = registry->get<RequestTimeInfoRepository>(),
                 .heardQueue = registry->getIfRegistered<HeardQueueRepository>(),
                 .analytics = registry->getIfRegistered<Analytics>(),
                 .triggerManaged =
                     [registry](RequestType type, NetworkRequestManager::Task task) {
                         if (auto dispatcher =
                                 registry->getIfRegistered<NetworkRequestDispatcher>()) {
                             dispatcher->triggerManaged(type, std::move(task));
                         }
                     },
                 .logger = nullptr,
                 .clock = *time});
        },
        {}, implName);
    locator.registerLazySingleton<InstrumentedMessageRepository>([registry, implName] {
        return std::make_shared<InstrumentedMessageRepository>(
            registry->get<MessageRepositoryImpl>(implName),
            *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<MessageRepository>(
        [registry] { return registry->get<InstrumentedMessageRepository>(); });
    locator.registerLazySingleton<OndrelRepository>(
        [registry] { return registry->get<InstrumentedMessageRepository>(); }, {},
        QStringLiteral("MessageRepository"));
}

} // namespace ondrel

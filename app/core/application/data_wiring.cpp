#include "app/core/application/data_wiring.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/facade/network_wiring.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/resilience/network_request_manager.h"
#include "app/core/application/local_offline_cache_wipe.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/contacts/contact_repository_wiring.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/conversations_database.h"
#include "data/conversations/instrumented_channel_repository_impl.h"
#include "data/conversations/instrumented_remote_conversation_data_source.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/conversations/remote_conversation_data_source.h"
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/core/request_time_info_repository.h"
#include "data/messages/packets/streaming_packet_store_impl.h"
#include "data/messages/packets/streaming_packets_database.h"
#include "data/messages/pending/local_pending_message_data_source_impl.h"
#include "data/messages/pending/pending_messages_database.h"
#include "data/messages/repository/message_repository_wiring.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/messages_database.h"
#include "data/messages/unsent/bytes_packets_database.h"
#include "data/messages/unsent/local_bytes_packets_data_source_impl.h"
#include "data/preferences/document_store/app_storage_paths.h"
#include "data/preferences/local_repository.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "data/sync/events/global_event_pipe.h"
#include "data/sync/offline/api_request_queue_impl.h"
#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"
#include "domain/contacts/contact_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_repository.h"
#include "domain/messages/message_repository.h"
#include "domain/messages/message_send_queue.h"
#include "domain/messages/web_socket_provider.h"
#include "domain/session/internet_connectivity_provider.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/async/detached.h"
#include "platform/docstore/document_database.h"
#include "platform/locator/locator.h"
#include "platform/sqlite/database.h"
#include "utils/analytics.h"

#include <QDir>
#include <QUuid>

namespace ondrel {

namespace {

const char* kMessagesStore = "messages";
const char* kConversationsStore = "conversations";
const char* kPendingStore = "pending_messages";
const char* kBytesPacketsStore = "bytes_packets";
const char* kStreamingPacketsStore = "streaming_packets";

std::shared_ptr<sqlite::Database> store(Locator& locator, const char* name)
{
    return locator.get<sqlite::Database>(QString::fromLatin1(name));
}

void closeDatabase(sqlite::Database& database)
{
    runDetached(database.close(), QStringLiteral("store close"));
}

void registerDatabase(Locator& locator, const char* name, std::shared_ptr<sqlite::Database> db)
{
    locator.registerSingleton<sqlite::Database>(std::move(db), &closeDatabase,
                                                QString::fromLatin1(name));
}

// Under its class name for the sign-out walk, as `NetworkWiring::logoutRepositories` finds it.
template <class T> void registerForSignOut(Locator& locator, const QString& name)
{
    Locator* registry = &locator;
    locator.registerLazySingleton<OndrelRepository>([registry] { return registry->get<T>(); }, {},
                                                    name);
}

void registerConversationRepository(Locator& locator, Clock& clock, const QString& folder)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<LocalConversationDataSourceImpl>([registry, time, folder] {
        return LocalConversationDataSourceImpl::create(
            {.database = store(*registry, kConversationsStore),
             .legacyDatabase = *registry->get<docstore::DocumentDatabase>(),
             .dataFolder = folder,
             .clock = *time});
    });
    locator.registerLazySingleton<RemoteConversationDataSource>([registry] {
        return std::make_shared<InstrumentedRemoteConversationDataSource>(
            std::make_shared<SwaggerRemoteConversationDataSource>(*registry->get<OndrelApi>()),
            *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<InstrumentedChannelRepositoryImpl>([registry, time] {
        std::shared_ptr<ChannelRepositoryImpl> inner =
            ChannelRepositoryImpl::create(ChannelRepositoryImpl::Deps{
                .local = registry->get<LocalConversationDataSourceImpl>(),
                .remote = registry->get<RemoteConversationDataSource>(),
                .cursors = registry->get<RequestTimeInfoRepository>(),
                .localRepository = registry->get<LocalRepository>(),
                .api = *registry->get<OndrelApi>(),
                .analytics = registry->getIfRegistered<Analytics>(),
                .events = *registry->get<GlobalEventPipe>(),
                .offlineQueue = registry->getIfRegistered<ApiRequestQueue>(),
                .newRequestId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); },
                .clock = *time,
                .contacts = registry->getIfRegistered<ContactRepository>()});
        return std::make_shared<InstrumentedChannelRepositoryImpl>(
            inner, *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<ConversationRepository>(
        [registry] { return registry->get<InstrumentedChannelRepositoryImpl>(); });
    locator.registerLazySingleton<MessageConversationServices>(
        [registry] { return registry->get<InstrumentedChannelRepositoryImpl>(); });
    registerForSignOut<InstrumentedChannelRepositoryImpl>(locator,
                                                          QStringLiteral("ConversationRepository"));
}

// The ids of the messages the pending-messages store holds.
QCoro::Task<Result<QSet<QString>>>
readPendingIds(std::shared_ptr<LocalPendingMessageDataSource> pending)
{
    Result<QList<PendingMessage>> rows = co_await pending->readAll();
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    QSet<QString> ids;
    for (const PendingMessage& row : *rows) {
        ids.insert(row.uniqueMessageId);
    }
    co_return ids;
}

void registerMessageStore(Locator& locator, Clock& clock)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<LocalMessageDataSourceImpl>(
        [registry, time] {
            std::shared_ptr<LocalPendingMessageDataSource> pending =
                registry->get<LocalPendingMessageDataSource>();
            LocalMessageDataSourceImpl::PendingIdsReader pendingIds = [pending] {
                return readPendingIds(pending);
            };
            return LocalMessageDataSourceImpl::create(
                {.database = store(*registry, kMessagesStore),
                 .legacyDatabase = *registry->get<docstore::DocumentDatabase>(),
                 .documentCursors = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(
                     *registry->get<docstore::DocumentDatabase>()),
                 .pendingIds = std::move(pendingIds)},
                *time);
        },
        [](LocalMessageDataSourceImpl& messages) {
            runDetached(messages.dispose(), QStringLiteral("message store dispose"));
        });
    registerMessageRepository(locator, clock);
}

void registerOutgoingStores(Locator& locator, Clock& clock, const QString& folder)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    const QString recordings = AppStoragePaths(folder).getRecordingsDirectory();
    locator.registerLazySingleton<LocalPendingMessageDataSource>([registry, time, recordings] {
        return std::make_shared<LocalPendingMessageDataSourceImpl>(
            LocalPendingMessageDataSourceImpl::Deps{
                .database = store(*registry, kPendingStore),
                .legacyDatabase = *registry->get<docstore::DocumentDatabase>(),
                .recordingsFolder = recordings},
            *time);
    });
    registerForSignOut<LocalPendingMessageDataSource>(
        locator, QStringLiteral("LocalPendingMessageDataSource"));
    locator.registerLazySingleton<BytesPacketsDataSource>([registry] {
        return std::make_shared<LocalBytesPacketsDataSourceImpl>(
            LocalBytesPacketsDataSourceImpl::Deps{
                .database = store(*registry, kBytesPacketsStore),
                .mainDocuments = *registry->get<docstore::DocumentDatabase>()});
    });
    registerForSignOut<BytesPacketsDataSource>(locator, QStringLiteral("BytesPacketsDataSource"));
    locator.registerLazySingleton<StreamingPacketStore>([registry] {
        return std::make_shared<StreamingPacketStoreImpl>(store(*registry, kStreamingPacketsStore));
    });
}

// The offline request queue sends with the network half's plain HTTP client (no interceptors,
// retries or breaker), registered under this name.
const char* kPlainHttpClientName = "plainHttpClient";

void registerOfflineRequestQueue(Locator& locator, Clock& clock)
{
    // The queue watches the link and sends with the plain client: without them it would call
    // through empty pointers, so it is not registered (and no call is queued offline).
    if (!locator.isRegistered<InternetConnectivityProvider>() ||
        !locator.isRegistered<HttpClient>(QString::fromLatin1(kPlainHttpClientName))) {
        LoggerFactory::getLogger(QStringLiteral("DataWiring"))
            ->w(QStringLiteral("No connectivity provider or plain HTTP client registered: the "
                               "offline request queue is left out"));
        return;
    }
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<ApiRequestQueueImpl>([registry, time] {
        std::shared_ptr<HttpClient> http =
            registry->getIfRegistered<HttpClient>(QString::fromLatin1(kPlainHttpClientName));
        std::shared_ptr<LocalRepository> local = registry->get<LocalRepository>();
        std::shared_ptr<NetworkWiring> network = registry->getIfRegistered<NetworkWiring>();
        return std::make_shared<ApiRequestQueueImpl>(ApiRequestQueueImpl::Dependencies{
            .local = std::make_shared<SembastLocalApiRequestQueueDataSource>(
                *registry->get<docstore::DocumentDatabase>()),
            .connectivity = registry->get<InternetConnectivityProvider>(),
            .credentials = registry->getIfRegistered<AuthCredentialResolver>(),
            .http = http.get(),
            .baseUrl = [network] { return network ? network->getServerBaseUrl() : QString(); },
            .currentUserId = [local]() -> std::optional<QString> {
                const std::optional<MyProfile> profile = local->getMyProfile();
                return profile ? std::optional<QString>(profile->id) : std::nullopt;
            },
            .clock = time});
    });
    locator.registerLazySingleton<ApiRequestQueue>(
        [registry] { return registry->get<ApiRequestQueueImpl>(); });
}

// The wipe keeps the unsent work unless told to clear it: the pending messages, their packets
// and the unsent messages.
void registerOfflineCacheWipe(Locator& locator, Clock& clock)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    locator.registerLazySingleton<OfflineCacheWipe>([registry, time] {
        return std::make_shared<LocalOfflineCacheWipe>(
            registry->get<LocalRepository>(),
            [registry] {
                QList<std::shared_ptr<OndrelRepository>> kept;
                for (const char* name : {"LocalPendingMessageDataSource", "BytesPacketsDataSource",
                                         "UnsentMessageRepository"}) {
                    if (auto repository = registry->getIfRegistered<OndrelRepository>(
                            QString::fromLatin1(name))) {
                        kept.append(std::move(repository));
                    }
                }
                return kept;
            },
            *time);
    });
}

} // namespace

QCoro::Task<VoidResult> openDataStores(Locator* locator, Clock* clock, QString folder)
{
    QDir().mkpath(folder);
    auto opening =
        docstore::DocumentDatabase::open(QDir(folder).filePath(QStringLiteral("ondrel_v2.db")));
    docstore::StoreResult<docstore::DocumentDatabase> documents = co_await std::move(opening);
    if (!documents) {
        co_return OndrelError{.message = QStringLiteral("The document store could not be opened")};
    }
    locator->registerSingleton<docstore::DocumentDatabase>(
        std::make_shared<docstore::DocumentDatabase>(*documents),
        [](docstore::DocumentDatabase& db) { runDetached(db.close(), QStringLiteral("close")); });
    registerDatabase(*locator, kMessagesStore, messages_db::open(folder, *clock));
    registerDatabase(*locator, kConversationsStore, conversations_db::open(folder, *clock));
    registerDatabase(*locator, kPendingStore, pending_messages_db::open(folder, *clock));
    registerDatabase(*locator, kBytesPacketsStore, bytes_packets_db::open(folder, *clock));
    registerDatabase(*locator, kStreamingPacketsStore, streaming_packets_db::open(folder, *clock));
    co_return std::nullopt;
}

void registerDataLayer(Locator& locator, Clock& clock, QString folder)
{
    Locator* registry = &locator;
    locator.registerLazySingleton<RequestTimeInfoRepository>([registry] {
        return std::make_shared<RequestTimeInfoRepositoryImpl>(buildRequestTimeInfoChain(
            {.messages = store(*registry, kMessagesStore),
             .conversations = store(*registry, kConversationsStore),
             .contacts = registry->getIfRegistered<sqlite::Database>(QStringLiteral("contacts")),
             .documentStore = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(
                 *registry->get<docstore::DocumentDatabase>())}));
    });
    if (!locator.isRegistered<GlobalEventPipe>()) {
        Clock* time = &clock;
        locator.registerLazySingleton<GlobalEventPipe>(
            [time] { return std::make_shared<GlobalEventPipe>(*time); });
    }
    locator.registerLazySingleton<NetworkRequestDispatcher>([registry] {
        return std::make_shared<NetworkRequestDispatcher>(NetworkRequestDispatcher::Dependencies{
            .messages = registry->getIfRegistered<MessageRepository>(),
            .socket = registry->getIfRegistered<WebSocketProvider>(),
            .queue = registry->get<NetworkRequestManager>().get()});
    });
    registerRepositories(locator, clock, folder);
}

void registerRepositories(Locator& locator, Clock& clock, const QString& folder)
{
    registerOfflineCacheWipe(locator, clock);
    registerContactRepository(locator, clock, folder);
    registerOutgoingStores(locator, clock, folder);
    registerMessageStore(locator, clock);
    registerConversationRepository(locator, clock, folder);
    registerOfflineRequestQueue(locator, clock);
}

void addLogoutRepositories(Locator& locator)
{
    QList<std::shared_ptr<OndrelRepository>> repositories;
    for (const QString& name : NetworkWiring::logoutRepositoryNames()) {
        if (auto repository = locator.getIfRegistered<OndrelRepository>(name)) {
            repositories.append(std::move(repository));
        }
    }
    if (auto queue = locator.getIfRegistered<ApiRequestQueueImpl>()) {
        repositories.append(queue);
    }
    locator.get<LocalRepository>()->addRepositories(std::move(repositories));
}

QCoro::Task<void> startAfterSignIn(Locator* locator)
{
    if (auto queue = locator->getIfRegistered<ApiRequestQueue>()) {
        queue->startProcessing();
    }
    if (auto sending = locator->getIfRegistered<MessageSendQueue>()) {
        co_await sending->startProcessing(SendQueueStartReason::appInitialized);
    }
    if (auto socket = locator->getIfRegistered<WebSocketProvider>()) {
        (void)co_await socket->assertConnected();
    }
}

} // namespace ondrel

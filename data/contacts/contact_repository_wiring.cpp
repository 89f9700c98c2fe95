#include "data/contacts/contact_repository_wiring.h"

#include "api/facade/ondrel_api.h"
#include "data/contacts/contact_repository_impl.h"
#include "data/contacts/contacts_database.h"
#include "data/contacts/instrumented_contact_repository_impl.h"
#include "data/settings/remote_user_profile_data_source_impl.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/async/detached.h"
#include "platform/docstore/document_database.h"
#include "platform/locator/locator.h"

namespace ondrel {

void registerContactRepository(Locator& locator, Clock& clock, const QString& folder)
{
    Locator* registry = &locator;
    Clock* time = &clock;
    const QString implName = QString::fromLatin1(kContactRepositoryImplName);
    const QString database = QStringLiteral("contacts");
    if (!locator.isRegistered<sqlite::Database>(database)) {
        locator.registerLazySingleton<sqlite::Database>(
            [time, folder] { return contacts_db::open(folder, *time); },
            [](sqlite::Database& contacts) {
                runDetached(contacts.close(), QStringLiteral("contacts store close"));
            },
            database);
    }
    if (!locator.isRegistered<LocalContactDataSourceImpl>()) {
        locator.registerLazySingleton<LocalContactDataSourceImpl>([registry, database] {
            auto legacy = registry->getIfRegistered<docstore::DocumentDatabase>();
            return LocalContactDataSourceImpl::create(
                {.database = registry->get<sqlite::Database>(database),
                 .legacyDatabase = legacy ? *legacy : docstore::DocumentDatabase()});
        });
    }
    locator.registerLazySingleton<RemoteContactDataSource>([registry] {
        return std::make_shared<SwaggerRemoteContactDataSource>(*registry->get<OndrelApi>());
    });
    if (!locator.isRegistered<RemoteUserProfileDataSource>()) {
        locator.registerLazySingleton<RemoteUserProfileDataSource>([registry] {
            return std::make_shared<RemoteUserProfileDataSourceImpl>(*registry->get<OndrelApi>());
        });
    }
    locator.registerLazySingleton<ContactRepositoryImpl>(
        [registry, time] {
            return ContactRepositoryImpl::create(
                {.remote = registry->get<RemoteContactDataSource>(),
                 .local = registry->get<LocalContactDataSourceImpl>(),
                 .lookup = registry->getIfRegistered<RemoteLookupSearch>(),
                 .cursors = registry->get<RequestTimeInfoRepository>(),
                 .userProfiles = registry->get<RemoteUserProfileDataSource>(),
                 .triggerManaged =
                     [registry](RequestType type, NetworkRequestManager::Task task,
                                RetryPolicy policy) {
                         if (auto dispatcher =
                                 registry->getIfRegistered<NetworkRequestDispatcher>()) {
                             dispatcher->triggerManaged(type, std::move(task), std::nullopt,
                                                        policy);
                         }
                     },
                 .logger = nullptr},
                *time);
        },
        {}, implName);
    locator.registerLazySingleton<InstrumentedContactRepositoryImpl>([registry, implName] {
        return std::make_shared<InstrumentedContactRepositoryImpl>(
            registry->get<ContactRepositoryImpl>(implName),
            *registry->get<InstrumentationRegistry>());
    });
    locator.registerLazySingleton<ContactRepository>(
        [registry] { return registry->get<InstrumentedContactRepositoryImpl>(); });
    locator.registerLazySingleton<OndrelRepository>(
        [registry] { return registry->get<InstrumentedContactRepositoryImpl>(); }, {},
        QStringLiteral("ContactRepository"));
}

} // namespace ondrel

// The sign-out side of LocalRepositoryImpl: the registered repositories and the full wipe.
#include "data/preferences/document_store/sembast_imp.h"
#include "data/preferences/local_repository_impl.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/store_failure.h"
#include "domain/core/type_names.h"

#include <exception>

namespace ondrel {

namespace keys = preference_keys;

void LocalRepositoryImpl::addRepositories(QList<std::shared_ptr<OndrelRepository>> repositories)
{
    m_repositories.append(repositories);
}

QCoro::Task<void>
LocalRepositoryImpl::clearRepositories(QList<std::shared_ptr<OndrelRepository>> except)
{
    // A copy: a repository registered meanwhile waits for the next walk.
    const QList<std::shared_ptr<OndrelRepository>> repositories = m_repositories;
    for (const std::shared_ptr<OndrelRepository>& repository : repositories) {
        const QString name = demangledTypeName(typeid(*repository));
        if (except.contains(repository)) {
            m_logger->d(QStringLiteral("Preserving ") + name +
                        QStringLiteral(" \u2014 caller asked to keep it"));
            continue;
        }
        try {
            co_await repository->clear();
        } catch (...) {
            m_logger->e(QStringLiteral("Failed to clear ") + name + QStringLiteral(" on logout"),
                        {.ex = causeFromCurrentException(), .stackTrace = currentStackTrace()});
        }
    }
}

QCoro::Task<VoidResult> LocalRepositoryImpl::clearAll()
{
    m_profileSubject.add(std::nullopt);
    if (docstore::StoreStatus failed =
            co_await m_prefStorage->remove(QLatin1String(keys::kUserProfile))) {
        co_return toOndrelError(*failed);
    }
    co_await clearRepositories();
    if (m_deps.sembast) {
        co_await m_deps.sembast->clearAllStoresForLogout();
    }
    if (m_deps.clearSqliteStores) {
        co_await m_deps.clearSqliteStores();
    }

    // What survives: the server environment and this device's live-mode id. An environment that
    // cannot be read is treated as none, so it cannot keep the previous user's data in place.
    std::optional<UserEnvironment> environment;
    if (auto stored = getUserEnvironment()) {
        environment = *stored;
    } else {
        m_logger->w(QStringLiteral("Stored environment unreadable at logout; it is not kept"),
                    {.ex = stored.error()});
    }
    const QString deviceId = liveDeviceId();

    if (docstore::StoreStatus failed = co_await m_prefStorage->erase()) {
        co_return toOndrelError(*failed);
    }
    m_token.reset();
    for (const char* secret : {keys::kUserToken, keys::kUserMagicKey}) {
        if (docstore::StoreStatus failed =
                co_await m_deps.secureStore->remove(QLatin1String(secret))) {
            co_return toOndrelError(*failed);
        }
    }
    m_magicKey.reset();
    m_languages.reset();

    // One write that also drops the file's backup, which would still hold the removed keys.
    QStringList doomed = m_deps.platformPreferences->keys();
    doomed.removeIf(
        [](const QString& key) { return key.startsWith(QLatin1String(keys::kUserScopedPrefix)); });
    if (docstore::StoreStatus failed = co_await m_deps.platformPreferences->removeAll(doomed)) {
        co_return toOndrelError(*failed);
    }

    if (environment) {
        co_await saveUserEnvironment(*environment);
    }
    if (!deviceId.isEmpty()) {
        co_await saveLiveDeviceId(deviceId);
    }
    co_return std::nullopt;
}

} // namespace ondrel

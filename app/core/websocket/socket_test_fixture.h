#pragma once

#include "data/preferences/local_repository_impl.h"
#include "platform/prefs/platform_preferences.h"
#include "platform/prefs/preferences_file.h"
#include "platform/secure_store/file_secure_store.h"
#include "platform/testkit/test_support.h"

#include <memory>

namespace ondrel::testing {

// The application's preferences store on real files in `folder`: it keeps the stored token in
// its secure store, where the socket's handshake reads it.
inline std::shared_ptr<LocalRepositoryImpl> makeLocalRepository(const QString& folder)
{
    const AppStoragePaths paths(folder);
    LocalRepositoryImpl::Dependencies deps{
        .paths = paths,
        .platformPreferences =
            std::make_shared<prefs::PlatformPreferences>(prefs::PreferencesFile::create(
                paths.getPersistentDataPath(QStringLiteral("platform_preferences.json")))),
        .secureStore = std::make_shared<secure::FileSecureStore>(
            secure::FileSecureStore::defaultFolder(folder)),
        .analytics = nullptr,
        .sembast = nullptr,
        .clearSqliteStores = nullptr,
        .sessionTabSync = nullptr,
    };
    auto repository = std::make_shared<LocalRepositoryImpl>(std::move(deps));
    return testkit::runTask(repository->init()) ? nullptr : repository;
}

} // namespace ondrel::testing

#pragma once

#include "data/preferences/app_shared_preferences.h"
#include "data/preferences/local_repository_impl.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/recording_logger_fixture.h"
#include "data/preferences/session/session_tab_sync.h"
#include "platform/secure_store/file_secure_store.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/test_support.h"
#include "utils/analytics.h"

#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::testing_support {

class RecordingTabSync final : public SessionTabSync
{
public:
    QList<QVariantMap> posted;

protected:
    void post(const QVariantMap& message) override { posted.push_back(message); }
};

// A preferences store on real files in a temporary folder; `restart` makes a new store over the
// same files, as the next run of the application would.
class LocalRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override { start(); }

    void start()
    {
        platform = std::make_shared<prefs::PlatformPreferences>(prefs::PreferencesFile::create(
            paths.getPersistentDataPath(preference_keys::kPlatformPreferencesFileName)));
        secure = std::make_shared<secure::FileSecureStore>(
            secure::FileSecureStore::defaultFolder(folder.path()));
        LocalRepositoryImpl::Dependencies deps{.paths = paths,
                                               .platformPreferences = platform,
                                               .secureStore = secure,
                                               .analytics = analytics,
                                               .sembast = nullptr,
                                               .clearSqliteStores = nullptr,
                                               .sessionTabSync = &tabSync};
        repository = std::make_unique<LocalRepositoryImpl>(std::move(deps));
        ASSERT_FALSE(testkit::runTask(repository->init()));
        shared = std::make_unique<AppSharedPreferences>(platform);
    }

    void restart()
    {
        testkit::runTask(repository->prefStorage()->flush());
        testkit::runTask(platform->file()->flush());
        repository.reset();
        start();
    }

    // Leaves the files as an earlier build would have, before the store opens them.
    void writeFileBeforeStart(const char* fileName, const nlohmann::ordered_json& object)
    {
        QFile file(paths.getPersistentDataPath(QLatin1String(fileName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(object.dump()));
    }

    QByteArray fileBytes(const char* fileName)
    {
        testkit::runTask(repository->prefStorage()->flush());
        testkit::runTask(platform->file()->flush());
        QFile file(paths.getPersistentDataPath(QLatin1String(fileName)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<QString> secret(const char* name)
    {
        auto read = testkit::runTask(secure->read(QLatin1String(name)));
        return read ? *read : std::nullopt;
    }

    RecordedLog log;
    testkit::TempFolder folder;
    AppStoragePaths paths{folder.path()};
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(analyticsClient);
    RecordingTabSync tabSync;
    std::shared_ptr<prefs::PlatformPreferences> platform;
    std::shared_ptr<secure::FileSecureStore> secure;
    std::unique_ptr<LocalRepositoryImpl> repository;
    std::unique_ptr<AppSharedPreferences> shared;
};

} // namespace ondrel::testing_support

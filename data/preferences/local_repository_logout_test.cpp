#include "data/preferences/document_store/sembast_imp.h"
#include "data/preferences/local_repository_fixture.h"

#include <gmock/gmock.h>

namespace ondrel {
namespace {

using json::Json;
using testkit::runTask;
namespace keys = preference_keys;

class CountingRepository : public OndrelRepository
{
public:
    QCoro::Task<void> clear() override
    {
        ++clears;
        co_return;
    }
    int clears = 0;
};

class FailingRepository final : public OndrelRepository
{
public:
    QCoro::Task<void> clear() override
    {
        throw std::runtime_error("disk gone");
        co_return;
    }
};

QCoro::Task<void> note(QStringList* order, QString step)
{
    order->push_back(step);
    co_return;
}

class LogoutCleanupTest : public testing_support::LocalRepositoryTest
{
protected:
    // A signed-in user with a bit of everything.
    void signIn()
    {
        runTask(repository->saveHvToken("tok"));
        runTask(repository->saveIsKeycloakSession(true));
        MyProfile profile;
        profile.id = "u1";
        profile.firstName = "Ann";
        profile.magicKey = "mk";
        runTask(repository->saveUserProfile(profile));
        runTask(repository->setLastUserId("u1"));
        runTask(repository->saveLiveDeviceId("device-1"));
        runTask(repository->saveAudioSpeed(AudioSpeed::speed_2));
        runTask(shared->create("badge", 3));
        runTask(shared->create("launch_at_login_default_applied", true));
        runTask(
            shared->create(keys::userScoped("u1", "keyboard_shortcuts_education_complete"), true));
    }
};

TEST_F(LogoutCleanupTest, ClearRepositoriesSkipsTheKeptAndSurvivesFailures)
{
    auto first = std::make_shared<CountingRepository>();
    auto kept = std::make_shared<CountingRepository>();
    auto failing = std::make_shared<FailingRepository>();
    auto last = std::make_shared<CountingRepository>();
    repository->addRepositories({first, kept, failing, last});

    runTask(repository->clearRepositories({kept}));
    EXPECT_EQ(first->clears, 1);
    EXPECT_EQ(kept->clears, 0);
    EXPECT_EQ(last->clears, 1);
    EXPECT_EQ(log.matching("Preserving ").size(), 1);
    EXPECT_TRUE(log.matching("Preserving ").front().contains("CountingRepository"));
    const QStringList failed = log.matching("Failed to clear ");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.front().contains("FailingRepository on logout"));
    EXPECT_TRUE(failed.front().contains("disk gone"));
}

TEST_F(LogoutCleanupTest, ClearAllKeepsOnlyTheMachinesKeys)
{
    signIn();
    runTask(repository->saveUserEnvironment(
        {.name = "staging", .apiUrl = "https://api", .wsUrl = "wss://ws"}));
    auto repo = std::make_shared<CountingRepository>();
    repository->addRepositories({repo});

    ASSERT_FALSE(runTask(repository->clearAll()));
    EXPECT_EQ(repo->clears, 1);
    EXPECT_EQ(repository->getMyProfile(), std::nullopt);
    EXPECT_EQ(repository->getHvToken(), std::nullopt);
    EXPECT_FALSE(repository->isKeycloakSession());
    EXPECT_EQ(repository->lastUserId(), "");
    EXPECT_EQ(repository->audioSpeed(), AudioSpeed::speed_1);
    EXPECT_EQ((*repository->getUserEnvironment())->name, "staging");
    EXPECT_EQ(repository->liveDeviceId(), "device-1");
    EXPECT_EQ(shared->readBool(keys::userScoped("u1", "keyboard_shortcuts_education_complete")),
              true);
    EXPECT_EQ(shared->readInt("badge"), std::nullopt);
    EXPECT_EQ(shared->readBool("launch_at_login_default_applied"), std::nullopt);
    EXPECT_EQ(secret(keys::kUserToken), std::nullopt);
    EXPECT_EQ(secret(keys::kUserMagicKey), std::nullopt);

    // Nothing of the previous user is left in either file, the backups included.
    restart();
    EXPECT_EQ(repository->getMyProfile(), std::nullopt);
    EXPECT_EQ(repository->getHvToken(), std::nullopt);
    for (const char* file : {keys::kPreferencesFileName, keys::kPlatformPreferencesFileName}) {
        QFile backup(paths.getPersistentDataPath(QLatin1String(file)) + ".bak");
        const QByteArray saved = backup.open(QIODevice::ReadOnly) ? backup.readAll() : QByteArray();
        for (const QByteArray& trace :
             {QByteArray("Ann"), QByteArray("badge"), QByteArray("last_user_id")}) {
            EXPECT_FALSE(fileBytes(file).contains(trace)) << file << " " << trace.constData();
            EXPECT_FALSE(saved.contains(trace)) << file << ".bak " << trace.constData();
        }
    }
}

TEST_F(LogoutCleanupTest, ClearAllEmptiesTheDocumentAndSqliteStoresInOrder)
{
    auto sembast = std::make_shared<SembastImp>(paths);
    docstore::DocumentDatabase db = *runTask(sembast->initSembast());
    runTask(db.put("label", "l1", Json{{"name", "mine"}}));
    QStringList order;
    auto repo = std::make_shared<CountingRepository>();
    repository.reset();
    start();
    // Rebuilt with the stores it wipes.
    LocalRepositoryImpl::Dependencies deps{
        .paths = paths,
        .platformPreferences = platform,
        .secureStore = secure,
        .analytics = analytics,
        .sembast = sembast,
        .clearSqliteStores = [&order] { return note(&order, "sqlite"); },
        .sessionTabSync = &tabSync};
    LocalRepositoryImpl withStores(std::move(deps));
    ASSERT_FALSE(runTask(withStores.init()));
    withStores.addRepositories({repo});

    ASSERT_FALSE(runTask(withStores.clearAll()));
    EXPECT_EQ(repo->clears, 1);
    EXPECT_EQ(order, QStringList{"sqlite"});
    EXPECT_EQ(runTask(db.count("label")), 0);
    runTask(db.close());
    for (auto which : document_store_layout::kSplitDbs) {
        if (auto split = sembast->splitDatabase(which)) {
            runTask(split->close());
        }
    }
}

TEST_F(LogoutCleanupTest, FreshInstallationWritesNothingBack)
{
    ASSERT_FALSE(runTask(repository->clearAll()));
    EXPECT_TRUE(repository->prefStorage()->keys().isEmpty());
    EXPECT_TRUE(platform->keys().isEmpty());
}

// An environment that cannot be read must not stop the wipe: the previous user's data would stay.
TEST_F(LogoutCleanupTest, UnreadableEnvironmentDoesNotStopTheWipe)
{
    signIn();
    runTask(repository->prefStorage()->setValue("environment_name", Json("{broken")));
    ASSERT_FALSE(runTask(repository->clearAll()));
    EXPECT_EQ(repository->getHvToken(), std::nullopt);
    EXPECT_EQ(repository->getMyProfile(), std::nullopt);
    EXPECT_EQ(*repository->getUserEnvironment(), std::nullopt);
    EXPECT_EQ(repository->liveDeviceId(), "device-1");
    EXPECT_EQ(log.matching("Stored environment unreadable at logout").size(), 1);
}

TEST_F(LogoutCleanupTest, CleanExcludingUserScopedLeavesTheFileAndToken)
{
    signIn();
    ASSERT_FALSE(runTask(shared->cleanExcludingUserScoped()));
    EXPECT_EQ(platform->keys(),
              (QStringList{"launch_at_login_default_applied",
                           keys::userScoped("u1", "keyboard_shortcuts_education_complete")}));
    EXPECT_EQ(repository->lastUserId(), "u1");
    EXPECT_EQ(repository->getHvToken(), QString("tok"));
    EXPECT_EQ(secret(keys::kUserToken), QString("tok"));
}

TEST_F(LogoutCleanupTest, AppSharedPreferencesWritesByKind)
{
    const auto unsupported = runTask(shared->create("ratio", 1.5));
    ASSERT_FALSE(unsupported);
    EXPECT_EQ(unsupported.error().code, -1);
    EXPECT_EQ(unsupported.error().message,
              "Encountered an unknown error at an unrecoverable point.");
    EXPECT_FALSE(platform->contains("ratio"));

    EXPECT_EQ(runTask(shared->create("recent_reaction_emojis", QVariantList{1, 2.5, "x"})), true);
    EXPECT_EQ(shared->readListString(), (QStringList{"1", "2.5", "x"}));
    EXPECT_EQ(runTask(shared->create("badge", 4)), true);
    EXPECT_EQ(shared->readInt("badge"), 4);
    EXPECT_EQ(shared->readString("badge"), std::nullopt);
    EXPECT_TRUE(runTask(shared->deleteKey("badge")));
    EXPECT_EQ(shared->readInt("badge"), std::nullopt);
}

} // namespace
} // namespace ondrel

#include "data/preferences/ai_prompt_mapper.h"
#include "data/preferences/local_repository_fixture.h"

#include <QDir>
#include <gmock/gmock.h>

namespace ondrel {
namespace {

using json::Json;
using testkit::drainEvents;
using testkit::runTask;
namespace keys = preference_keys;

MyProfile profileOf(const QString& id, std::optional<QString> magicKey = std::nullopt)
{
    MyProfile profile;
    profile.id = id;
    profile.firstName = QStringLiteral("Ann");
    profile.magicKey = std::move(magicKey);
    return profile;
}

AiPrompt promptOf(const QString& id)
{
    AiPrompt prompt;
    prompt.id = id;
    prompt.createdAt = *DateTime::utc(2024, 1, 2);
    prompt.lastUpdatedAt = *DateTime::utc(2024, 1, 3);
    prompt.prompt = "summarise";
    prompt.name = "Summary " + id;
    prompt.categoryNumber = 1.0;
    return prompt;
}

QStringList promptIds(const QList<AiPrompt>& prompts)
{
    QStringList ids;
    for (const AiPrompt& p : prompts) {
        ids.push_back(p.id);
    }
    return ids;
}

class PreferencesStoreTest : public testing_support::LocalRepositoryTest
{
};

TEST_F(PreferencesStoreTest, FreshInstallationAnswersTheDefaults)
{
    EXPECT_EQ(repository->getHvToken(), std::nullopt);
    EXPECT_FALSE(repository->isKeycloakSession());
    EXPECT_FALSE(repository->hasCredential());
    EXPECT_EQ(repository->getMyProfile(), std::nullopt);
    EXPECT_FALSE(repository->hasMyProfile());
    EXPECT_EQ(*repository->getUserEnvironment(), std::nullopt);
    EXPECT_TRUE(repository->getAllLanguages().isEmpty());
    EXPECT_EQ(repository->getLanguagesLastFetchTimestamp(), 0);
    EXPECT_EQ(repository->loginMethod(), std::nullopt);
    EXPECT_TRUE(repository->recentInvites().isEmpty());

    std::vector<QStringList> prompts;
    Subscription s = repository->recentAiPromptsStream().listen(
        [&](const QList<AiPrompt>& list) { prompts.push_back(promptIds(list)); });
    drainEvents();
    EXPECT_THAT(prompts, ::testing::ElementsAre(QStringList{}));
}

// An earlier build kept the token, and the profile's magic key, in the plain file.
TEST_F(PreferencesStoreTest, SecretsInAnOldFileMoveToTheSecureStore)
{
    repository.reset();
    Json storedProfile = profileOf("u1").toJson();
    storedProfile["magicKey"] = "mk-secret";
    writeFileBeforeStart(keys::kPreferencesFileName, {{"user_token", "tok-secret"},
                                                      {"user_profile", storedProfile.dump()},
                                                      {"last_user_id", "u1"}});
    start();

    EXPECT_EQ(repository->getHvToken(), QString("tok-secret"));
    EXPECT_EQ(secret(keys::kUserToken), QString("tok-secret"));
    EXPECT_EQ(secret(keys::kUserMagicKey), QString("mk-secret"));
    EXPECT_EQ(repository->getMyProfile()->magicKey, QString("mk-secret"));
    const QByteArray file = fileBytes(keys::kPreferencesFileName);
    EXPECT_FALSE(file.contains("tok-secret"));
    EXPECT_FALSE(file.contains("mk-secret"));
    EXPECT_FALSE(file.contains("user_token"));
    EXPECT_EQ(repository->lastUserId(), "u1");

    std::optional<QString> published;
    Subscription s = repository->accessToken().listen([&](const auto& t) { published = t; });
    drainEvents();
    EXPECT_EQ(published, QString("tok-secret"));

    // The next run finds them where they were moved.
    restart();
    EXPECT_EQ(repository->getHvToken(), QString("tok-secret"));
    EXPECT_EQ(repository->getMyProfile()->magicKey, QString("mk-secret"));
}

// A magic key the secure store cannot keep is logged once; the profile is still taken.
TEST_F(PreferencesStoreTest, AMagicKeyTheSecureStoreRefusesIsLoggedAndTheProfileKept)
{
    repository.reset();
    testing_support::RecordedLog log;
    start();
    const QString secureFolder = secure::FileSecureStore::defaultFolder(folder.path());
    ASSERT_TRUE(QDir(secureFolder).removeRecursively());
    QFile blocker(secureFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    runTask(repository->saveUserProfile(profileOf("u1", QString("mk-secret"))));
    EXPECT_EQ(log.matching("Failed to store the magic key").size(), 1);
    EXPECT_FALSE(log.allText().contains("mk-secret"));
    EXPECT_EQ(repository->getMyProfile()->id, QString("u1"));
}

TEST_F(PreferencesStoreTest, CredentialStreamFollowsTheTokens)
{
    std::vector<bool> seen;
    Subscription s = repository->hasCredentialStream().listen([&](bool v) { seen.push_back(v); });
    drainEvents();
    EXPECT_TRUE(seen.empty());

    runTask(repository->saveIsKeycloakSession(true));
    runTask(repository->removeAllTokens());
    drainEvents();
    EXPECT_FALSE(repository->isKeycloakSession());
    EXPECT_TRUE(runTask(repository->saveHvToken("t1")));
    drainEvents();
    EXPECT_TRUE(runTask(repository->saveRefreshedUserHvToken("t2")));
    drainEvents();
    EXPECT_THAT(seen, ::testing::ElementsAre(true, false, true));
    EXPECT_EQ(secret(keys::kUserToken), QString("t2"));
    EXPECT_FALSE(fileBytes(keys::kPreferencesFileName).contains("t2"));
}

TEST_F(PreferencesStoreTest, NewTokenDropsTheCachedProfileUntilReadAgain)
{
    runTask(repository->saveUserProfile(profileOf("u1")));
    std::vector<std::optional<QString>> ids;
    Subscription s = repository->myProfileStream().listen([&](const std::optional<MyProfile>& p) {
        ids.push_back(p ? std::optional<QString>(p->id) : std::nullopt);
    });
    drainEvents();
    runTask(repository->saveHvToken("t"));
    drainEvents();
    EXPECT_EQ(repository->myProfileStreamValue(), std::nullopt);
    EXPECT_EQ(repository->getMyProfile()->id, "u1");
    drainEvents();
    EXPECT_THAT(ids, ::testing::ElementsAre(QString("u1"), std::nullopt, QString("u1")));
}

TEST_F(PreferencesStoreTest, SavingAProfileAnnouncesOnlyANewUser)
{
    runTask(repository->saveUserProfile(profileOf("u1", "key-1")));
    runTask(repository->saveUserProfile(profileOf("u1", "key-1")));
    runTask(repository->saveUserProfile(profileOf("u2")));
    ASSERT_EQ(tabSync.posted.size(), 2);
    EXPECT_EQ(tabSync.posted[0].value("userId"), "u1");
    EXPECT_EQ(tabSync.posted[1].value("userId"), "u2");
    EXPECT_EQ(analyticsClient->events().size(), 3);
    EXPECT_EQ(analyticsClient->events().front().name, "User Saved");
    // The second profile came without a key: the first one's is gone too.
    EXPECT_EQ(secret(keys::kUserMagicKey), std::nullopt);
}

TEST_F(PreferencesStoreTest, UnreadableStoredValuesReadAsAbsent)
{
    runTask(repository->prefStorage()->setValue("user_profile", Json("{not json")));
    runTask(repository->prefStorage()->setValue("ondrel_personalized-w1", Json("[]")));
    runTask(repository->prefStorage()->setValue(
        "all_languages", Json(R"([{"id":"en","name":"English","code":"en"}])")));
    EXPECT_EQ(repository->getMyProfile(), std::nullopt);
    EXPECT_EQ(repository->getPersonalizedOndrelLink("w1"), std::nullopt);
    // Encoded once instead of twice.
    EXPECT_TRUE(repository->getAllLanguages().isEmpty());
    EXPECT_EQ(log.matching("Failed to getAllLanguages").size(), 1);
    runTask(repository->prefStorage()->flush());
    drainEvents();
    EXPECT_FALSE(repository->prefStorage()->contains("user_profile"));
    EXPECT_FALSE(repository->prefStorage()->contains("ondrel_personalized-w1"));

    runTask(repository->saveAllLanguages({Language{.id = "en", .name = "English", .code = "en"}}));
    EXPECT_EQ(repository->getAllLanguages().size(), 1);
    restart();
    EXPECT_EQ(repository->getAllLanguages().front().name, "English");
}

TEST_F(PreferencesStoreTest, PendingLoginAttemptIsTakenOnce)
{
    const PendingLoginAttempt attempt{.method = "sso",
                                      .idpAlias = "corp",
                                      .startedAt = DateTime::fromMillisecondsSinceEpoch(1000)};
    runTask(repository->savePendingKeycloakLoginAttempt(attempt));
    EXPECT_EQ(runTask(repository->takePendingKeycloakLoginAttempt()), attempt);
    EXPECT_EQ(runTask(repository->takePendingKeycloakLoginAttempt()), std::nullopt);
}

TEST_F(PreferencesStoreTest, RecentsKeepTheNewestFirst)
{
    QList<RecentItem> fifty;
    for (int i = 0; i < 50; ++i) {
        fifty.push_back(RecentItem{RecentItemType::contact, QString::number(i), i});
    }
    runTask(repository->saveRecentItems(fifty));
    runTask(repository->saveRecentItems({RecentItem{RecentItemType::contact, "7", 99}}));
    QList<RecentItem> items = repository->recentInvites();
    ASSERT_EQ(items.size(), 50);
    EXPECT_EQ(items.front().id, "7");
    EXPECT_EQ(items.count(RecentItem{RecentItemType::contact, "7", 7}), 0);
    runTask(repository->saveRecentItems({RecentItem{RecentItemType::conversation, "new", 1}}));
    items = repository->recentInvites();
    EXPECT_EQ(items.size(), 50);
    EXPECT_EQ(items.front().id, "new");
    EXPECT_EQ(items.back().id, "48"); // "49" was pushed out

    runTask(repository->saveRecentContacts({"a", "b"}));
    EXPECT_EQ(platform->getString("recent_contacts"), QString("a|b"));
    runTask(repository->saveRecentContacts({"b", "c"}));
    EXPECT_EQ(platform->getString("recent_contacts"), QString("b|c|a"));
}

TEST_F(PreferencesStoreTest, RecentAiPromptsShowTheFirstFive)
{
    std::vector<QStringList> seen;
    Subscription s = repository->recentAiPromptsStream().listen(
        [&](const QList<AiPrompt>& list) { seen.push_back(promptIds(list)); });
    for (const char* id : {"1", "2", "3", "4", "5", "6", "3"}) {
        ASSERT_FALSE(runTask(repository->saveRecentAiPrompt(promptOf(id))));
    }
    drainEvents();
    EXPECT_EQ(seen.back(), (QStringList{"3", "6", "5", "4", "2"}));

    // An unreadable list is reported and left alone.
    runTask(platform->setString("recent_ai_prompts_list", R"([{"id": 1}])"));
    drainEvents();
    EXPECT_EQ(seen.back(), QStringList{});
    EXPECT_TRUE(runTask(repository->saveRecentAiPrompt(promptOf("7"))));
    EXPECT_EQ(platform->getString("recent_ai_prompts_list"), QString(R"([{"id": 1}])"));
}

// The list as earlier builds wrote it reads, and is written back byte for byte.
TEST_F(PreferencesStoreTest, StoredRecentAiPromptsKeepTheirForm)
{
    const QString stored = QStringLiteral(
        R"({"id":"w1","createdAt":"2023-05-06T07:08:09.010Z",)"
        R"("lastUpdatedAt":"2023-05-06T07:08:09.010Z",)"
        R"("creatorId":"u1","workspaceId":"ws","prompt":"list the tasks","name":"Tasks",)"
        R"("description":"What to do","formatInstructions":"bullets","ownerType":"workspace",)"
        R"("category_number":2.0,"order_in_category":0.5})");
    const QString written = QStringLiteral(
        R"({"id":"1","createdAt":"2024-01-02T00:00:00.000Z",)"
        R"("lastUpdatedAt":"2024-01-03T00:00:00.000Z",)"
        R"("creatorId":null,"workspaceId":null,"prompt":"summarise","name":"Summary 1",)"
        R"("description":null,"formatInstructions":null,"ownerType":"user",)"
        R"("category_number":1.0,"order_in_category":null})");
    runTask(platform->setString("recent_ai_prompts_list",
                                QLatin1Char('[') + stored + QLatin1Char(']')));
    std::vector<QList<AiPrompt>> seen;
    Subscription s = repository->recentAiPromptsStream().listen(
        [&](const QList<AiPrompt>& list) { seen.push_back(list); });
    drainEvents();
    ASSERT_EQ(seen.back().size(), 1);
    const AiPrompt& read = seen.back().front();
    EXPECT_EQ(read.ownerType, AiPromptOwnerType::workspace);
    EXPECT_EQ(read.description, QStringLiteral("What to do"));
    EXPECT_EQ(read.categoryNumber, 2.0);
    EXPECT_EQ(read.orderInCategory, 0.5);
    EXPECT_EQ(read.createdAt, *DateTime::utc(2023, 5, 6, 7, 8, 9, 10));

    ASSERT_FALSE(runTask(repository->saveRecentAiPrompt(promptOf("1"))));
    EXPECT_EQ(platform->getString("recent_ai_prompts_list"),
              QLatin1Char('[') + written + QLatin1Char(',') + stored + QLatin1Char(']'));
}

TEST_F(PreferencesStoreTest, SyncedUserPreferencesUseTheIdentifierKeys)
{
    UserPreferences synced;
    synced.booleanPreferences = {
        {UserPreferencesCategory::recording, UserPreferencesName::singleTapToRecord, true},
        {UserPreferencesCategory::playback, UserPreferencesName::waitingRoom, true}};
    synced.doublePreferences = {
        {UserPreferencesCategory::playback, UserPreferencesName::speed, 1.5}};
    synced.stringPreferences = {{UserPreferencesCategory::messageCard,
                                 UserPreferencesName::tapOnMessageCardMode, QString("open")}};
    repository->saveUserPreferences(synced);
    runTask(repository->prefStorage()->flush());
    runTask(platform->file()->flush());

    EXPECT_EQ(repository->prefStorage()->value("recordingsingleTapToRecord"), Json(true));
    EXPECT_EQ(repository->getUserPreference(UserPreferencesCategory::playback,
                                            UserPreferencesName::speed),
              UserPreferenceValue(1.5));
    EXPECT_EQ(repository->getUserPreference(UserPreferencesCategory::messageCard,
                                            UserPreferencesName::tapOnMessageCardMode),
              UserPreferenceValue(QString("open")));
    EXPECT_TRUE(repository->isWaitingRoomEnabled());
    restart();
    EXPECT_EQ(repository->getUserPreference(UserPreferencesCategory::recording,
                                            UserPreferencesName::singleTapToRecord),
              UserPreferenceValue(true));
}

} // namespace
} // namespace ondrel

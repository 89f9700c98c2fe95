#include "data/preferences/local_repository_fixture.h"

#include <gmock/gmock.h>

namespace ondrel {
namespace {

using json::Json;
using testkit::drainEvents;
using testkit::runTask;

class InterfacePreferencesTest : public testing_support::LocalRepositoryTest
{
};

TEST_F(InterfacePreferencesTest, FreshInstallationAnswersEveryDefault)
{
    const LocalRepositoryImpl& r = *repository;
    EXPECT_EQ(r.lastUserId(), "");
    EXPECT_EQ(r.getUserGoal(), std::nullopt);
    EXPECT_EQ(r.getUserRole(), "");
    EXPECT_FALSE(r.getNotificationsPanelShown());
    EXPECT_EQ(r.lastUsedTab(), 0);
    EXPECT_TRUE(r.isFirstWorkspaceJoin());
    EXPECT_TRUE(r.isFirstVoiceMemo());
    EXPECT_EQ(r.conversationMessageCount(), 0);
    EXPECT_TRUE(r.getShowTooltipForVoiceMemoCard());
    EXPECT_FALSE(r.hasSeenSpeedDialAgentIntro());
    EXPECT_EQ(r.globalAiChatsDefaultWorkspaceId(), std::nullopt);
    EXPECT_TRUE(r.getEarlyTestingAiMagic());
    EXPECT_FALSE(r.getAllowReceiverSwitching());
    EXPECT_EQ(r.getRecordingMethod(), RecordingMethod::streaming);
    EXPECT_FALSE(r.appDownloadBannerDismissed());
    EXPECT_EQ(r.lastTimeSuccessfulySentPacket(), std::nullopt);

    EXPECT_EQ(r.audioSpeed(), AudioSpeed::speed_1);
    EXPECT_EQ(r.speedOverride(), AudioSpeed::speed_2);
    EXPECT_TRUE(r.isSpeedOverrideEnabled());
    EXPECT_FALSE(r.isWaitingRoomEnabled());
    EXPECT_EQ(r.defaultWorkspaceId(), "personal");
    EXPECT_FALSE(r.liveMonitorsAllDirectMessages());
    EXPECT_TRUE(r.liveMonitorsSelectedOnly());
    EXPECT_TRUE(r.liveMonitoredConversationIds().isEmpty());
    EXPECT_EQ(r.liveDeviceId(), "");
    EXPECT_FALSE(r.liveScreenOpen());
    EXPECT_TRUE(r.overrideLiveModeFeatureFlag());
    EXPECT_FALSE(r.overridePhoneFeatureFlag());
    EXPECT_EQ(r.themeModePreference(), ThemeModePreference::system);
    EXPECT_EQ(r.appLocale(), std::nullopt);
    EXPECT_TRUE(r.useSystemFont());
    EXPECT_TRUE(r.clampDeviceTextScale());
    EXPECT_FALSE(r.isDebugModeEnabled());
    EXPECT_TRUE(r.showSmallPlayerTooltip());
    EXPECT_TRUE(r.showPlayerCoachmark());
    EXPECT_EQ(r.primarySidebarWidth(), std::nullopt);
    EXPECT_EQ(r.secondarySidebarWidth(), std::nullopt);
    EXPECT_EQ(r.appUpdateWarningLastDate(), "");
}

// Stored values that the rules read differently from what was written.
TEST_F(InterfacePreferencesTest, StoredValuesReadByTheirRules)
{
    struct Case
    {
        const char* key;
        Json stored;
        std::function<bool()> holds;
    };
    const std::vector<Case> cases = {
        {"user_audio_speed_v2", Json(10),
         [&] { return repository->audioSpeed() == AudioSpeed::speed_1; }},
        {"user_audio_speed_v2", Json(-1),
         [&] { return repository->audioSpeed() == AudioSpeed::speed_1; }},
        {"user_audio_speed_v2", Json("fast"),
         [&] { return repository->audioSpeed() == AudioSpeed::speed_1; }},
        {"user_audio_speed_v2", Json(3),
         [&] { return repository->audioSpeed() == AudioSpeed::speed_175; }},
        {"speed_override_v3", Json(12),
         [&] { return repository->speedOverride() == AudioSpeed::speed_2; }},
        {"theme_mode_preference", Json("Dark"),
         [&] { return repository->themeModePreference() == ThemeModePreference::system; }},
        {"force_dark_mode", Json(true),
         [&] { return repository->themeModePreference() == ThemeModePreference::dark; }},
        {"theme_mode_preference", Json("light"),
         [&] { return repository->themeModePreference() == ThemeModePreference::light; }},
        {"secondary_sidebar_width", Json(-1.0),
         [&] { return !repository->secondarySidebarWidth(); }},
        {"secondary_sidebar_width", Json(0), [&] { return !repository->secondarySidebarWidth(); }},
        {"secondary_sidebar_width", Json("wide"),
         [&] { return !repository->secondarySidebarWidth(); }},
        {"primary_sidebar_width", Json(240),
         [&] { return repository->primarySidebarWidth() == 240.0; }},
        {"live_monitored_conversation_ids", Json("a||b|"),
         [&] {
             return repository->liveMonitoredConversationIds() == QStringList{"a", "b"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" = ") + c.stored.dump());
        runTask(platform->file()->setValue(QLatin1String(c.key), c.stored));
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(InterfacePreferencesTest, SettersWriteWhatTheGettersRead)
{
    std::vector<std::optional<QString>> locales;
    Subscription localeStream = repository->appLocaleStream().listen(
        [&](const std::optional<QString>& l) { locales.push_back(l); });
    std::vector<ThemeModePreference> themes;
    Subscription themeStream = repository->themeModePreferenceStream().listen(
        [&](ThemeModePreference t) { themes.push_back(t); });
    drainEvents();

    runTask(repository->saveAppLocale(QString("de")));
    runTask(repository->saveAppLocale(std::nullopt));
    runTask(repository->saveThemeModePreference(ThemeModePreference::dark));
    runTask(repository->saveLiveScreenOpen(true));
    runTask(repository->saveLiveScreenOpen(false));
    runTask(repository->saveSecondarySidebarWidth(std::nullopt));
    runTask(repository->saveAudioSpeed(AudioSpeed::speed_3));
    runTask(repository->saveLiveMonitoredConversationIds({"x", "y"}));
    runTask(repository->setUserGoal(UserGoal::voiceMemos));
    repository->saveRecordingMethod(RecordingMethod::recording);
    drainEvents();

    EXPECT_THAT(locales, ::testing::ElementsAre(std::nullopt, QString("de"), std::nullopt));
    EXPECT_EQ(platform->getString("app_locale"), QString(""));
    EXPECT_THAT(themes,
                ::testing::ElementsAre(ThemeModePreference::system, ThemeModePreference::dark));
    EXPECT_FALSE(platform->contains("live_screen_open"));
    EXPECT_FALSE(repository->liveScreenOpen());
    EXPECT_EQ(platform->getDouble("secondary_sidebar_width"), -1.0);
    EXPECT_EQ(repository->secondarySidebarWidth(), std::nullopt);
    EXPECT_EQ(platform->getInt("user_audio_speed_v2"), 7);
    EXPECT_EQ(platform->getString("live_monitored_conversation_ids"), QString("x|y"));
    EXPECT_EQ(repository->getUserGoal(), UserGoal::voiceMemos);

    restart();
    EXPECT_EQ(repository->getRecordingMethod(), RecordingMethod::recording);
    EXPECT_EQ(repository->prefStorage()->value("recording_method"),
              Json("RecordingMethod.recording"));
    EXPECT_EQ(repository->audioSpeed(), AudioSpeed::speed_3);
}

} // namespace
} // namespace ondrel

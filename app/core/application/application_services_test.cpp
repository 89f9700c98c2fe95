// The offline-cache rebuild with its overlay controller, the interface sounds and the small
// services, on a virtual clock; the wipe, the priming and the audio player are stand-ins that
// record what they are asked.
#include "api/testing/http_stack_fixture.h"
#include "app/core/application/earcons_service.h"
#include "app/core/application/offline_cache_rebuild_cubit.h"
#include "app/core/application/ondrel_menu_controller.h"
#include "app/core/application/user_profile_use_cases.h"
#include "data/sync/sync_test_fixture.h"
#include "domain/core/translation_provider.h"
#include "platform/async/completer.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/test_support.h"
#include "utils/analytics.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ondrel::application_testing {

using namespace std::chrono_literals;
using ondrel::testing::RecordingLogger;

class ScriptedWipe final : public OfflineCacheWipe
{
public:
    struct Call
    {
        bool hasQueuedSends;
        bool clearUnsentWork;
    };
    std::vector<Call> calls;
    std::optional<Completer<OfflineCacheWipeResult>> pending;

    QCoro::Task<OfflineCacheWipeResult> runOfflineCacheWipe(bool hasQueuedSends,
                                                            bool clearUnsentWork) override
    {
        calls.push_back({hasQueuedSends, clearUnsentWork});
        pending.emplace();
        return pending->future();
    }
};

class Texts final : public TranslationProvider
{
public:
    std::optional<QString> translate(const QString& key) const override
    {
        return QStringLiteral("text of ") + key;
    }
};

class RebuildTest : public ::testing::Test
{
protected:
    void SetUp() override { TranslationProvider::install(std::make_shared<Texts>()); }
    void TearDown() override { TranslationProvider::install(nullptr); }

    std::shared_ptr<OfflineCacheRebuild> makeRebuild()
    {
        return std::make_shared<OfflineCacheRebuild>(
            OfflineCacheRebuild::Deps{.wipe = wipe,
                                      .resetStartup =
                                          [this] {
                                              ++resets;
                                              fetched.add(false);
                                          },
                                      .fetchResourcesAfterLogin = [this]() -> QCoro::Task<void> {
                                          ++primings;
                                          co_return;
                                      },
                                      .conversationsFetched = [this] { return fetched.stream(); },
                                      .sendQueue = [this] { return queue.stream(); },
                                      .isOffline = [this] { return !linkUp || breakerOpen; },
                                      .analytics = std::make_shared<Analytics>(analytics),
                                      .logger = log},
            clock);
    }

    // Starts a rebuild through the controller; the slot holds whether it returned.
    std::shared_ptr<bool> start(OfflineCacheRebuildCubit& cubit, bool clear = false)
    {
        auto done = std::make_shared<bool>(false);
        runDetached(
            [](OfflineCacheRebuildCubit* c, bool clearing,
               std::shared_ptr<bool> d) -> QCoro::Task<void> {
                co_await c->start(clearing);
                *d = true;
            }(&cubit, clear, done),
            QStringLiteral("rebuild"));
        testkit::settle(clock);
        return done;
    }

    QStringList events() const
    {
        QStringList names;
        for (const auto& e : analytics->events()) {
            names << e.name;
        }
        return names;
    }
    std::optional<QString> property(int index, const QString& key) const
    {
        const auto events = analytics->events();
        for (const auto& [k, v] : events[index].properties) {
            if (k == key) {
                return v;
            }
        }
        return std::nullopt;
    }

    VirtualClock clock;
    std::shared_ptr<ScriptedWipe> wipe = std::make_shared<ScriptedWipe>();
    BehaviorSubject<bool> fetched{true};
    BehaviorSubject<QList<InProgressMessage>> queue{QList<InProgressMessage>()};
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analytics =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    bool linkUp = true;
    bool breakerOpen = false;
    int resets = 0;
    int primings = 0;
};

TEST_F(RebuildTest, RefusesWhileOfflineOrWithTheBreakerOpenAndShowsTheErrorForTwoSeconds)
{
    auto rebuild = makeRebuild();
    OfflineCacheRebuildCubit cubit(rebuild, clock);
    breakerOpen = true; // the link reports connected
    start(cubit);
    EXPECT_TRUE(wipe->calls.empty());
    EXPECT_EQ(events(), QStringList{QStringLiteral("Failed To Rebuild Offline Cache")});
    EXPECT_EQ(property(0, QStringLiteral("error")), QStringLiteral("offline"));
    ASSERT_TRUE(cubit.state().error.has_value());
    EXPECT_EQ(cubit.state().error->message,
              QStringLiteral("text of rebuild_offline_cache_offline"));
    EXPECT_EQ(cubit.state().error->type, OndrelErrorType::custom);
    EXPECT_FALSE(cubit.state().isRebuilding);
    clock.advance(2s);
    EXPECT_FALSE(cubit.state().error.has_value());
    EXPECT_EQ(log->count('w', QStringLiteral(
                                  "Refusing OfflineCacheRebuildTrigger.user rebuild: the device is "
                                  "offline")),
              1);
}

TEST_F(RebuildTest, WipesThenRePrimesAndEndsAtTheReadySignalIgnoringASecondStart)
{
    auto rebuild = makeRebuild();
    OfflineCacheRebuildCubit cubit(rebuild, clock);
    queue.add({InProgressMessage{}, InProgressMessage{}, InProgressMessage{}});
    testkit::settle(clock);
    EXPECT_EQ(cubit.state().queuedMessageCount, 3);
    cubit.dismissOverlay();
    cubit.dismissOverlay();

    auto first = start(cubit, true);
    ASSERT_EQ(wipe->calls.size(), 1u);
    EXPECT_TRUE(wipe->calls[0].hasQueuedSends);
    EXPECT_TRUE(wipe->calls[0].clearUnsentWork);
    EXPECT_TRUE(cubit.state().isRebuilding);
    EXPECT_FALSE(cubit.state().isOverlayDismissed) << "a new rebuild shows the overlay again";
    auto second = start(cubit);
    EXPECT_TRUE(*second);
    EXPECT_EQ(wipe->calls.size(), 1u);

    wipe->pending->complete(OfflineCacheWipeResult::completed);
    testkit::settle(clock);
    EXPECT_TRUE(*first);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(primings, 1);
    EXPECT_TRUE(rebuild->isRebuildInProgress());
    fetched.add(true);
    testkit::settle(clock);
    EXPECT_FALSE(cubit.state().isRebuilding);
    // The watchdog after the ready signal does nothing.
    clock.advance(180s);
    EXPECT_EQ(events(), (QStringList{QStringLiteral("Rebuild Offline Cache Overlay Dismissed"),
                                     QStringLiteral("Rebuilding Offline Cache"),
                                     QStringLiteral("Rebuild Offline Cache Succeeded")}));
    EXPECT_EQ(property(1, QStringLiteral("rebuild_cleared_unsent_work")), QStringLiteral("true"));
    EXPECT_FALSE(cubit.state().error.has_value());
}

TEST_F(RebuildTest, EachWipeAnswerEndsAsThePartSaysAndAnIncompleteRebuildIsTold)
{
    struct Case
    {
        OfflineCacheWipeResult result;
        // The ready signal comes, or the watchdog fires, or neither (the rebuild ended at once).
        enum class End { ready, watchdog, none } end;
        std::optional<QString> errorKey;
        QString lastEvent;
        std::optional<QString> eventError;
        std::optional<QString> wipeFailed;
    };
    const Case cases[] = {
        {OfflineCacheWipeResult::skipped, Case::End::none,
         QStringLiteral("rebuild_offline_cache_busy"),
         QStringLiteral("Failed To Rebuild Offline Cache"),
         QStringLiteral("cleanup_already_running"), std::nullopt},
        {OfflineCacheWipeResult::abandoned, Case::End::none,
         QStringLiteral("rebuild_offline_cache_incomplete"),
         QStringLiteral("Failed To Rebuild Offline Cache"), QStringLiteral("wipe_abandoned"),
         std::nullopt},
        {OfflineCacheWipeResult::failed, Case::End::ready,
         QStringLiteral("rebuild_offline_cache_incomplete"),
         QStringLiteral("Rebuild Offline Cache Succeeded"), std::nullopt, QStringLiteral("true")},
        {OfflineCacheWipeResult::completed, Case::End::watchdog,
         QStringLiteral("rebuild_offline_cache_incomplete"),
         QStringLiteral("Failed To Rebuild Offline Cache"), QStringLiteral("startup_data_timeout"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumToText(kOfflineCacheWipeResultNames, c.result).toStdString());
        analytics = std::make_shared<telemetry::RecordingAnalyticsClient>();
        auto rebuild = makeRebuild();
        OfflineCacheRebuildCubit cubit(rebuild, clock);
        start(cubit);
        wipe->pending->complete(c.result);
        testkit::settle(clock);
        if (c.end == Case::End::ready) {
            fetched.add(true);
            testkit::settle(clock);
        } else if (c.end == Case::End::watchdog) {
            clock.advance(179s);
            EXPECT_TRUE(cubit.state().isRebuilding);
            clock.advance(1s);
        }
        EXPECT_FALSE(cubit.state().isRebuilding);
        ASSERT_TRUE(cubit.state().error.has_value());
        EXPECT_EQ(cubit.state().error->message, QStringLiteral("text of ") + *c.errorKey);
        const int last = static_cast<int>(analytics->events().size()) - 1;
        EXPECT_EQ(events().last(), c.lastEvent);
        EXPECT_EQ(property(last, QStringLiteral("error")), c.eventError);
        EXPECT_EQ(property(last, QStringLiteral("rebuild_wipe_failed")), c.wipeFailed);
        clock.advance(2s);
        EXPECT_FALSE(cubit.state().error.has_value());
    }
}

TEST_F(RebuildTest, AnAbandonedRebuildIgnoresItsLateWipeAndWatchdog)
{
    auto rebuild = makeRebuild();
    OfflineCacheRebuildCubit cubit(rebuild, clock);
    auto started = start(cubit);
    testkit::runTask(cubit.resetForLogout());
    EXPECT_FALSE(rebuild->isRebuildInProgress());
    EXPECT_EQ(cubit.state(), OfflineCacheRebuildState{});
    wipe->pending->complete(OfflineCacheWipeResult::completed);
    testkit::settle(clock);
    EXPECT_TRUE(*started);
    clock.advance(180s);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(primings, 0);
    EXPECT_EQ(events(), QStringList{QStringLiteral("Rebuilding Offline Cache")});
    EXPECT_FALSE(cubit.state().error.has_value());
}

// ---------------------------------------------------------------- interface sounds

TEST(EarconsTest, EachSoundPlaysItsAssetAndAFailureIsOnlyLogged)
{
    QStringList played;
    bool failNext = false;
    auto log = std::make_shared<RecordingLogger>();
    EarConServiceImpl sounds(
        {.playAsset = [&](QString asset) -> QCoro::Task<void> {
             played << asset;
             if (failNext) {
                 throw std::runtime_error("no output");
             }
             co_return;
         },
         .stop = []() -> QCoro::Task<VoidResult> { throw std::runtime_error("not playing"); },
         .logger = log});
    testkit::runTask(sounds.playMessageTransition1());
    testkit::runTask(sounds.playDiscussionStart1());
    testkit::runTask(sounds.playDiscussionEnd());
    testkit::runTask(sounds.playMessageSent());
    testkit::runTask(sounds.playRecordingPause());
    testkit::runTask(sounds.playNoAudioFromMic());
    testkit::runTask(sounds.playCameraShutter());
    failNext = true;
    testkit::runTask(sounds.playCameraRecording());
    testkit::runTask(sounds.stop());
    EXPECT_EQ(played, EarConServiceImpl::assets());
    EXPECT_EQ(played[2], QStringLiteral("assets/audio_effects/discussion_end.mp3"));
    EXPECT_EQ(log->count('e', QStringLiteral("[Sound] error playing sound "
                                             "assets/audio_effects/iphone_recording.mp3")),
              1);
    EXPECT_EQ(log->count('d', QStringLiteral("Attemping to play earcon: "
                                             "assets/audio_effects/message_sent.wav")),
              1);

    // The packaged sounds reach the simple player's folder.
    testkit::TempFolder folder;
    ASSERT_FALSE(EarConServiceImpl::extractAssets(folder.path()));
    for (const QString& asset : EarConServiceImpl::assets()) {
        QFile file(QDir(folder.path()).filePath(asset));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << asset.toStdString();
        EXPECT_TRUE(file.read(4) == QByteArray("RIFF")) << asset.toStdString();
    }
}

// ---------------------------------------------------------------- small services

TEST(SmallServicesTest, UserIdProfileStreamAndVersionTexts)
{
    TranslationProvider::install(std::make_shared<Texts>());
    testkit::TempFolder folder;
    sync_testing::Preferences preferences(folder.path());
    GetUserId userId(preferences.repository);
    WatchUserProfile profiles(preferences.repository);
    EXPECT_EQ(userId.call(), std::nullopt);
    preferences.signIn(QStringLiteral("me"));
    EXPECT_EQ(userId.call(), QStringLiteral("me"));
    std::vector<std::optional<MyProfile>> seen;
    Subscription watching =
        profiles.call().listen([&](const std::optional<MyProfile>& p) { seen.push_back(p); });
    testkit::drainEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->id, QStringLiteral("me"));

    auto answer = std::make_shared<Completer<PackageInfo>>();
    OndrelMenuController menu(preferences.repository, [answer] { return answer->future(); });
    EXPECT_EQ(menu.versionText().value(), QString());
    menu.onInit();
    EXPECT_EQ(menu.getUserProfile()->id, QStringLiteral("me"));
    answer->complete(
        PackageInfo{.version = QStringLiteral("2.4.0"), .buildNumber = QStringLiteral("812")});
    testkit::drainEvents();
    EXPECT_EQ(menu.versionText().value(), QStringLiteral("Version 2.4.0"));
    EXPECT_EQ(menu.buildText().value(), QStringLiteral("Build 812"));
    EXPECT_EQ(menu.versionBuildText().value(), QStringLiteral("text of version_build"));
    EXPECT_EQ(toString(LoadingIndicator::loading), QStringLiteral("LoadingIndicator.loading"));
    TranslationProvider::install(nullptr);
}

} // namespace ondrel::application_testing

// The application-wide controllers on a virtual clock, fed by subjects standing for the
// repositories, the player and the send queue.
#include "app/core/global_cubits/global_contacts_cubit.h"
#include "app/core/global_cubits/global_conversations_cubit.h"
#include "app/core/global_cubits/global_cubits_wiring.h"
#include "app/core/global_cubits/global_feed_items_cubit.h"
#include "app/core/global_cubits/global_pending_messages_cubit.h"
#include "app/core/global_cubits/global_playback_cubit.h"
#include "app/core/global_cubits/global_tag_delivery_cubit.h"
#include "app/core/global_cubits/global_workspaces_cubit.h"
#include "app/core/global_cubits/network_status_cubit.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/locator/locator.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/test_support.h"
#include "utils/analytics.h"

#include <gtest/gtest.h>

namespace ondrel::global_cubits_testing {

using namespace std::chrono_literals;

using ChannelEvent = Result<std::optional<Channel>>;

// The conversation repository as the controller sees it: one subject per id, and the watches
// it started.
struct Conversations
{
    std::map<QString, Subject<ChannelEvent>> watches;
    QMap<QString, Channel> cached;
    int started = 0;

    RecordSource<Channel> source()
    {
        return {.peek = [this](const QString& id) -> std::optional<Channel> {
                    return cached.contains(id) ? std::optional<Channel>(cached[id]) : std::nullopt;
                },
                .watch =
                    [this](QString id) {
                        ++started;
                        return watches[id].stream();
                    }};
    }
};

Channel channel(const QString& id, const QString& name = QStringLiteral("Team"))
{
    return Channel{.channelGuid = id, .channelName = name};
}

Contact contact(const QString& id)
{
    Contact c;
    c.userId = id;
    return c;
}

class GlobalCubitsTest : public ::testing::Test
{
protected:
    void settle() { testkit::settle(clock); }
    VirtualClock clock;
};

// ---------------------------------------------------------------- the frame

TEST_F(GlobalCubitsTest, HoldsEachIdOnceAndDropsItSixtySecondsAfterTheLastRelease)
{
    Conversations repository;
    repository.cached.insert(QStringLiteral("x"), channel(QStringLiteral("x")));
    GlobalConversationsCubit cubit(repository.source(), clock);

    // Empty ids and releases without an acquire change nothing.
    cubit.acquire(QString());
    cubit.release(QString());
    cubit.release(QStringLiteral("never"));
    EXPECT_FALSE(cubit.hasCleanupTimer(QStringLiteral("never")));
    EXPECT_EQ(cubit.state(), GlobalConversationsState{});

    // Held in memory: there before acquire returns.
    cubit.acquire(QStringLiteral("x"));
    EXPECT_EQ(cubit.state()[QStringLiteral("x")], channel(QStringLiteral("x")));
    EXPECT_EQ(cubit.state().conversationsVersion, 1);
    cubit.acquire(QStringLiteral("x"));
    cubit.release(QStringLiteral("x"));
    EXPECT_EQ(cubit.liveCount(QStringLiteral("x")), 1);
    EXPECT_FALSE(cubit.hasCleanupTimer(QStringLiteral("x")));

    // Released and taken again within the grace: the same watch, the record in place.
    cubit.release(QStringLiteral("x"));
    EXPECT_TRUE(cubit.state().pendingCleanup.contains(QStringLiteral("x")));
    clock.advance(10s);
    cubit.acquire(QStringLiteral("x"));
    EXPECT_FALSE(cubit.state().pendingCleanup.contains(QStringLiteral("x")));
    EXPECT_FALSE(cubit.hasCleanupTimer(QStringLiteral("x")));
    EXPECT_EQ(repository.started, 1);
    EXPECT_TRUE(cubit.state()[QStringLiteral("x")].has_value());

    // Two releases to 0 in a row keep one timer, restarted by the second.
    cubit.release(QStringLiteral("x"));
    clock.advance(50s);
    cubit.acquire(QStringLiteral("x"));
    cubit.release(QStringLiteral("x"));
    clock.advance(50s);
    EXPECT_TRUE(cubit.state()[QStringLiteral("x")].has_value());
    repository.watches[QStringLiteral("x")].add(
        std::unexpected(OndrelError{.message = QStringLiteral("store closed")}));
    settle();
    EXPECT_TRUE(cubit.state().errors.contains(QStringLiteral("x")));

    // 60 s without an acquire: record, error, pending mark and watch are gone.
    clock.advance(10s);
    EXPECT_FALSE(cubit.state()[QStringLiteral("x")].has_value());
    EXPECT_FALSE(cubit.state().errors.contains(QStringLiteral("x")));
    EXPECT_FALSE(cubit.state().pendingCleanup.contains(QStringLiteral("x")));
    EXPECT_FALSE(cubit.isKnown(QStringLiteral("x")));
    EXPECT_FALSE(cubit.isWatching(QStringLiteral("x")));
    EXPECT_FALSE(repository.watches[QStringLiteral("x")].hasListener());
}

TEST_F(GlobalCubitsTest, HundredHoldersOfOneIdShareOneWatch)
{
    Conversations repository;
    GlobalConversationsCubit cubit(repository.source(), clock);
    for (int i = 0; i < 100; ++i) {
        cubit.acquire(QStringLiteral("x"));
    }
    EXPECT_EQ(repository.started, 1);
    EXPECT_EQ(cubit.watchCount(), 1);
}

TEST_F(GlobalCubitsTest, ConversationVersionRisesOnChangeAndAnErrorKeepsTheRecord)
{
    Conversations repository;
    GlobalConversationsCubit cubit(repository.source(), clock);
    std::vector<GlobalConversationsState> published;
    Subscription states =
        cubit.stream().listen([&](const GlobalConversationsState& s) { published.push_back(s); });
    cubit.acquire(QStringLiteral("c"));
    Subject<ChannelEvent>& watch = repository.watches[QStringLiteral("c")];
    watch.add(channel(QStringLiteral("c")));
    settle();
    EXPECT_EQ(cubit.state().conversationsVersion, 1);
    // An equal conversation without an error: no new state.
    watch.add(channel(QStringLiteral("c")));
    watch.add(std::optional<Channel>());
    settle();
    EXPECT_EQ(cubit.state().conversationsVersion, 1);
    // An error keeps the conversation; the equal one then clears the error.
    watch.add(std::unexpected(OndrelError{.message = QStringLiteral("gone")}));
    settle();
    // The error's text form.
    EXPECT_TRUE(cubit.state()
                    .errors.value(QStringLiteral("c"))
                    .value_or(QString())
                    .contains(QStringLiteral("gone")));
    EXPECT_TRUE(cubit.state()[QStringLiteral("c")].has_value());
    EXPECT_EQ(cubit.state().conversationsVersion, 1);
    watch.add(channel(QStringLiteral("c")));
    settle();
    EXPECT_FALSE(cubit.state().errors.contains(QStringLiteral("c")));
    EXPECT_EQ(cubit.state().conversationsVersion, 2);
    // Initial, first conversation, error, cleared.
    EXPECT_EQ(published.size(), 4u);
}

TEST_F(GlobalCubitsTest, FeedNumbersSurviveTheGraceAndBothWatchesEndAfterIt)
{
    std::map<QString, BehaviorSubject<qint64>> loaded, live;
    BehaviorSubject<std::optional<MyProfile>> profile{std::optional<MyProfile>()};
    GlobalFeedItemsCubit cubit(
        {.maxLoadedSequence = [&](QString id) { return loaded[id].stream(); },
         .maxLiveSequence = [&](QString id) { return live[id].stream(); },
         .profiles = [&] { return profile.stream(); }},
        clock);
    EXPECT_EQ(cubit.state().loadedMaxSequenceFor(QStringLiteral("c")), 0);
    cubit.acquire(QStringLiteral("c"));
    loaded[QStringLiteral("c")].add(12);
    live[QStringLiteral("c")].add(9);
    profile.add(MyProfile{.id = QStringLiteral("me")});
    settle();
    EXPECT_EQ(cubit.state().loadedMaxSequenceFor(QStringLiteral("c")), 12);
    EXPECT_EQ(cubit.state().maxLiveSequenceFor(QStringLiteral("c")), 9);
    EXPECT_EQ(cubit.state().myProfile->id, QStringLiteral("me"));

    cubit.release(QStringLiteral("c"));
    clock.advance(30s);
    cubit.acquire(QStringLiteral("c"));
    EXPECT_EQ(cubit.watchesStarted(), 2);
    EXPECT_EQ(cubit.state().loadedMaxSequenceFor(QStringLiteral("c")), 12);

    cubit.release(QStringLiteral("c"));
    clock.advance(60s);
    EXPECT_FALSE(loaded[QStringLiteral("c")].hasListener());
    EXPECT_FALSE(live[QStringLiteral("c")].hasListener());
    EXPECT_EQ(cubit.state().loadedMaxSequenceFor(QStringLiteral("c")), 0);
    EXPECT_FALSE(cubit.state().maxLiveSequenceByConversation.contains(QStringLiteral("c")));

    // After the logout reset the profile comes back only from the stream.
    testkit::runTask(cubit.resetForLogout());
    EXPECT_EQ(cubit.state().myProfile, std::nullopt);
    settle();
    EXPECT_EQ(cubit.state().myProfile->id, QStringLiteral("me"));
}

TEST_F(GlobalCubitsTest, WorkspaceQuestionsNeedTheWorkspaceAndTheProfile)
{
    std::map<QString, BehaviorSubject<Result<std::optional<Workspace>>>> watches;
    BehaviorSubject<std::optional<MyProfile>> profile{std::optional<MyProfile>()};
    GlobalWorkspacesCubit cubit(
        {.peek = {}, .watch = [&](QString id) { return watches[id].stream(); }},
        [&] { return profile.stream(); }, clock);
    const Workspace marked{.workspaceId = QStringLiteral("w1"),
                           .backgroundColor = 0xff112233,
                           .watermarkImageUrl = QStringLiteral("https://img/w.png"),
                           .collaborators = {Collaborator{.userGuid = QStringLiteral("me"),
                                                          .roleCd = CollaboratorRole::member}}};
    Workspace noColour = marked;
    noColour.workspaceId = QStringLiteral("w2");
    noColour.backgroundColor.reset();
    for (const Workspace& w : {marked, noColour}) {
        watches[w.workspaceId].add(std::optional<Workspace>(w));
        cubit.acquire(w.workspaceId);
    }
    settle();
    // No profile yet.
    EXPECT_FALSE(cubit.state().shouldShowWatermark(QStringLiteral("w1")));
    profile.add(MyProfile{.id = QStringLiteral("me")});
    settle();
    struct Case
    {
        const char* workspace;
        std::optional<QString> user;
        bool guest;
    };
    for (const Case& c :
         {Case{"w1", QStringLiteral("me"), false}, Case{"w1", QStringLiteral("stranger"), true},
          Case{"w1", std::nullopt, false}, Case{"personal", QStringLiteral("x"), false},
          Case{"unheld", QStringLiteral("stranger"), false}}) {
        EXPECT_EQ(cubit.state().isWorkspaceGuest(QString::fromLatin1(c.workspace), c.user), c.guest)
            << c.workspace;
    }
    EXPECT_TRUE(cubit.state().shouldShowWatermark(QStringLiteral("w1")));
    EXPECT_FALSE(cubit.state().shouldShowWatermark(QStringLiteral("w2")));
    EXPECT_FALSE(cubit.state().isCurrentUserGuest(QStringLiteral("w1")));
}

// ---------------------------------------------------------------- controllers without ids

QCoro::Task<void> holdReleased()
{
    co_return;
}

TEST_F(GlobalCubitsTest, PlaybackFollowsTheSelectionThePlayerAndTheSpeedAndOwnsTheHolds)
{
    BehaviorSubject<std::optional<Message>> selected{std::optional<Message>()};
    BehaviorSubject<PlayerManagerState> player{PlayerManagerState{}};
    BehaviorSubject<AudioSpeed> speeds{AudioSpeed::speed_175};
    int holdsMade = 0, released = 0;
    GlobalPlaybackCubit cubit({.selectedMessages = [&] { return selected.stream(); },
                               .playerStates = [&] { return player.stream(); },
                               .audioSpeed = [] { return AudioSpeed::speed_175; },
                               .audioSpeeds = [&] { return speeds.stream(); },
                               .holdQueue = [&](QueueHoldOwner owner) -> QueueHoldPtr {
                                   ++holdsMade;
                                   return std::make_shared<QueueHold>(owner, [&](QueueHoldPtr) {
                                       ++released;
                                       return holdReleased();
                                   });
                               }});
    EXPECT_DOUBLE_EQ(cubit.state().audioSpeedModifier, 1.75);
    selected.add(Message{.messageId = QStringLiteral("m1")});
    player.add(PlayerManagerState{.playing = true, .buffering = true});
    settle();
    EXPECT_TRUE(cubit.state().isCurrentMessage(QStringLiteral("m1")));
    EXPECT_FALSE(cubit.state().isPlaying);
    player.add(PlayerManagerState{.playing = true});
    settle();
    EXPECT_TRUE(cubit.state().isPlayingMessage(QStringLiteral("m1")));
    // Another selection is not playing until the player says so.
    selected.add(Message{.messageId = QStringLiteral("m2")});
    settle();
    EXPECT_EQ(cubit.state().currentMessageGuid, QStringLiteral("m2"));
    EXPECT_FALSE(cubit.state().isPlaying);
    speeds.add(AudioSpeed::speed_2);
    settle();
    EXPECT_DOUBLE_EQ(cubit.state().audioSpeedModifier, 2.0);

    cubit.holdQueue(QueueHoldOwner::messageMenu, QStringLiteral("m1"));
    cubit.holdQueue(QueueHoldOwner::messageMenu, QStringLiteral("m1"));
    EXPECT_EQ(holdsMade, 2);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(cubit.holdCount(), 1);
    cubit.releaseQueueHold(QueueHoldOwner::swipe, QStringLiteral("m1"));
    EXPECT_EQ(cubit.takeQueueHold(QStringLiteral("m1")), nullptr);
    cubit.holdQueue(QueueHoldOwner::swipe, QStringLiteral("m1"));
    std::shared_ptr<QueueHold> taken = cubit.takeQueueHold(QStringLiteral("m1"));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(released, 1);
    testkit::runTask(cubit.resetForLogout());
    EXPECT_EQ(cubit.holdCount(), 1);
    cubit.close();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(cubit.holdCount(), 0);
}

InProgressMessage inProgress(const QString& id, MessageStatus status, qint64 sent, qint64 total)
{
    return InProgressMessage{
        .pendingMessage =
            PendingMessage{.status = status, .totalPackets = total, .packetsSent = sent},
        .message = Message{.messageId = id}};
}

TEST_F(GlobalCubitsTest, PendingMessagesShowProgressAndALoopStopOnlyAfterEightSeconds)
{
    BehaviorSubject<QList<InProgressMessage>> queue{QList<InProgressMessage>()};
    BehaviorSubject<bool> loop{false};
    GlobalPendingMessagesCubit cubit({.inProgress = [&] { return queue.stream(); },
                                      .loopRunning = [&] { return loop.stream(); },
                                      .isLoopRunning = [&] { return loop.value(); }},
                                     clock);
    queue.add({inProgress(QStringLiteral("a"), MessageStatus::queued, 3, 12),
               inProgress(QStringLiteral("b"), MessageStatus::queued, 0, 12),
               inProgress(QStringLiteral("c"), MessageStatus::queued, 5, 0),
               inProgress(QStringLiteral("d"), MessageStatus::queued, 20, 12),
               inProgress(QStringLiteral("x"), MessageStatus::canceled, 1, 2)});
    settle();
    const struct
    {
        const char* id;
        double progress;
    } cases[] = {{"a", 0.25}, {"b", 0.0}, {"c", 0.0}, {"d", 1.0}, {"x", 1.0}, {"absent", 1.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(cubit.state().getProgress(QString::fromLatin1(c.id)), c.progress) << c.id;
    }
    EXPECT_FALSE(cubit.state().pendingMessages.contains(QStringLiteral("x")));

    loop.add(true);
    settle();
    EXPECT_TRUE(cubit.state().isSendQueueLoopRunning);
    loop.add(false);
    settle();
    clock.advance(3s);
    loop.add(true);
    settle();
    clock.advance(10s);
    EXPECT_TRUE(cubit.state().isSendQueueLoopRunning);
    loop.add(false);
    settle();
    clock.advance(7s);
    EXPECT_TRUE(cubit.state().isSendQueueLoopRunning);
    clock.advance(1s);
    EXPECT_FALSE(cubit.state().isSendQueueLoopRunning);
}

TEST_F(GlobalCubitsTest, TwoTagFailuresASecondApartGiveTwoEventsAndOneRiseOfTheFlag)
{
    Subject<MessageTagDeliveryFailure> failures;
    auto client = std::make_shared<telemetry::RecordingAnalyticsClient>();
    GlobalTagDeliveryCubit cubit([&] { return failures.stream(); },
                                 std::make_shared<Analytics>(client), clock);
    int rises = 0;
    bool last = false;
    Subscription states = cubit.stream().listen([&](const GlobalTagDeliveryState& s) {
        rises += (s.hasRecentFailure && !last) ? 1 : 0;
        last = s.hasRecentFailure;
    });
    failures.add({.messageId = QStringLiteral("m1"),
                  .conversationId = QStringLiteral("c1"),
                  .taggedUsersCount = 2});
    settle();
    clock.advance(1s);
    failures.add({.messageId = QStringLiteral("m2"),
                  .error = OndrelError{.message = QStringLiteral("offline")}});
    settle();
    EXPECT_TRUE(cubit.state().hasRecentFailure);
    clock.advance(2s);
    EXPECT_FALSE(cubit.state().hasRecentFailure);
    EXPECT_EQ(rises, 1);
    ASSERT_EQ(client->events().size(), 2u);
    EXPECT_EQ(client->events()[0].name, QStringLiteral("Recorder Mention Tagging Failed"));
}

TEST_F(GlobalCubitsTest, NetworkStatusStartsConnectedAndDropsRepeats)
{
    Subject<NetworkStatus> statuses;
    NetworkStatusCubit cubit([&] { return statuses.stream(); });
    EXPECT_EQ(cubit.state().status, NetworkStatus::connected);
    cubit.init();
    int published = 0;
    Subscription states = cubit.stream().listen([&](const NetworkStatusState&) { ++published; });
    statuses.add(NetworkStatus::socketDisconnected);
    statuses.add(NetworkStatus::socketDisconnected);
    settle();
    EXPECT_EQ(cubit.state().status, NetworkStatus::socketDisconnected);
    EXPECT_EQ(published, 2); // the current state, then one change
    ReservedRegionsCubit regions;
    regions.init();
    settle();
    EXPECT_EQ(regions.state(), ReservedRegionsState{});
}

TEST_F(GlobalCubitsTest, ContactsLookUpMissingOnesAndShareOnePhoneImageLookup)
{
    std::map<QString, BehaviorSubject<Result<std::optional<Contact>>>> watches;
    Subject<ContactsPermissionStatus> permissions;
    std::optional<Completer<Result<std::optional<Contact>>>> lookup;
    int imageLookups = 0;
    QStringList refreshed;
    GlobalContactsCubit cubit(
        {.records = {.peek = [](const QString& id) -> std::optional<Contact> {
                         if (id == QLatin1String("stored")) {
                             return contact(id);
                         }
                         return std::nullopt;
                     },
                     .watch = [&](QString id) { return watches[id].stream(); }},
         .getById = [&](QString) -> QCoro::Task<Result<std::optional<Contact>>> {
             lookup.emplace();
             return lookup->future();
         },
         .refreshOnlineStatus = [&](const Contact& c) { refreshed << c.userId; },
         .phoneImage = [&](QString) -> QCoro::Task<std::optional<QByteArray>> {
             ++imageLookups;
             co_return QByteArray("png");
         },
         .permissions = [&] { return permissions.stream(); }},
        clock);
    cubit.acquire(QStringLiteral("stored"));
    EXPECT_TRUE(cubit.state()[QStringLiteral("stored")].has_value());
    EXPECT_FALSE(lookup.has_value());

    cubit.acquire(QStringLiteral("nobody"));
    settle();
    ASSERT_TRUE(lookup.has_value());
    lookup->complete(std::optional<Contact>());
    settle();
    EXPECT_EQ(cubit.state().errors.value(QStringLiteral("nobody")),
              QStringLiteral("Contact not found"));
    watches[QStringLiteral("nobody")].add(
        std::optional<Contact>(contact(QStringLiteral("nobody"))));
    settle();
    EXPECT_FALSE(cubit.state().errors.contains(QStringLiteral("nobody")));
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("nobody")}) << "the watched contact only";

    // A lookup answered after the grace changes nothing.
    cubit.acquire(QStringLiteral("late"));
    settle();
    cubit.release(QStringLiteral("late"));
    clock.advance(60s);
    lookup->complete(std::optional<Contact>());
    settle();
    EXPECT_FALSE(cubit.state().errors.contains(QStringLiteral("late")));

    EXPECT_EQ(testkit::runTask(cubit.resolvePhoneContactImage(QString())), std::nullopt);
    auto first = cubit.resolvePhoneContactImage(QStringLiteral("p1"));
    auto second = cubit.resolvePhoneContactImage(QStringLiteral("p1"));
    EXPECT_EQ(testkit::runTask(std::move(first)), QByteArray("png"));
    EXPECT_EQ(testkit::runTask(std::move(second)), QByteArray("png"));
    EXPECT_EQ(imageLookups, 1);
    permissions.add(ContactsPermissionStatus::denied);
    permissions.add(ContactsPermissionStatus::limited);
    settle();
    EXPECT_EQ(cubit.state().phoneImageCacheGeneration, 1);
    testkit::runTask(cubit.resolvePhoneContactImage(QStringLiteral("p1")));
    EXPECT_EQ(imageLookups, 2);
    testkit::runTask(cubit.resetForLogout());
    EXPECT_EQ(cubit.state(), GlobalContactsState{});
}

// ---------------------------------------------------------------- wiring

TEST_F(GlobalCubitsTest, TheLocatorMakesEachOnceAndTheLogoutResetRunsInItsOrder)
{
    Locator locator;
    registerGlobalCubits(locator, clock);
    auto conversations = locator.get<GlobalConversationsCubit>();
    EXPECT_EQ(conversations, locator.get<GlobalConversationsCubit>());
    conversations->acquire(QStringLiteral("c"));
    EXPECT_EQ(locator.get<NetworkStatusCubit>()->state().status, NetworkStatus::connected);

    QStringList resets;
    testkit::runTask(resetGlobalCubitsForLogout(&locator, [&](QString name) { resets << name; }));
    EXPECT_EQ(resets, globalCubitLogoutOrder());
    EXPECT_EQ(conversations->liveCount(QStringLiteral("c")), 0);
    EXPECT_EQ(conversations->state(), GlobalConversationsState{});

    locator.reset();
    EXPECT_TRUE(conversations->isClosed());
}

} // namespace ondrel::global_cubits_testing

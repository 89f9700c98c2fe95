// Start-up priming over the real dispatcher and managed-request queue: what each refresh triggers,
// in which order, the conversations-available signal, the account merge and the drain event.
#include "api/resilience/network_circuit_breaker.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "data/sync/startup/startup_resource_manager.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "data/sync/sync_test_fixture.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;

namespace {

const QStringList kIncremental = {u"processAppUpdates"_qs,       u"loadAllChannels"_qs,
                                  u"loadRecentMessages"_qs,      u"fetchUserPreferences"_qs,
                                  u"fetchInboxNotifications"_qs, u"getUserData"_qs,
                                  u"refreshAiResponses"_qs,      u"fetchContacts"_qs};
const QStringList kEverything = {u"processAppUpdates"_qs,  u"loadAllChannels"_qs,
                                 u"loadRecentMessages"_qs, u"fetchUserPreferences"_qs,
                                 u"getRootFiles"_qs,       u"fetchInboxNotifications"_qs,
                                 u"getUserData"_qs,        u"refreshAiResponses"_qs,
                                 u"fetchContacts"_qs,      u"fetchWorkspacesOrUpdates"_qs,
                                 u"refreshAiPrompts"_qs,   u"fetchAllLabelsData"_qs};

class StartupPriming : public ::testing::Test
{
protected:
    void SetUp() override { preferences.signIn(u"me"_qs); }

    void settle() { testkit::settle(clock); }
    // The loads read their cursors on the database's own thread, which virtual time does not
    // drive: wait in real time for what a test expects, then settle what follows from it.
    void settleUntil(const std::function<bool()>& done)
    {
        EXPECT_TRUE(testkit::waitUntil([&] {
            clock.advance(0ms);
            return done();
        }));
        settle();
    }
    // Holds every request in the queue (the breaker is open), so the triggers can be read.
    void holdRequests()
    {
        for (int i = 0; i < 3; ++i) {
            breaker.reportFailure();
        }
        ASSERT_TRUE(breaker.isOpen());
    }
    QStringList queuedKeys() const
    {
        QStringList keys;
        for (const auto& snapshot : queue.requestSnapshots()) {
            keys.append(snapshot.key);
        }
        return keys;
    }
    std::optional<ManagedRequestSnapshot> snapshotOf(const QString& key) const
    {
        for (const auto& snapshot : queue.requestSnapshots()) {
            if (snapshot.key == key) {
                return snapshot;
            }
        }
        return std::nullopt;
    }
    void primeEverything()
    {
        conversations->lastRefresh = DateTime::fromMillisecondsSinceEpoch(1000, true);
        cursors.write({.id = u"me"_qs,
                       .type = RequestTimeInfoType::workspacesUpdates,
                       .lastRequestTime = 1,
                       .cursor = std::nullopt});
        cursors.write({.id = u"ai-prompts-prime"_qs,
                       .type = RequestTimeInfoType::aiPrompts,
                       .lastRequestTime = 1000,
                       .cursor = std::nullopt});
        cursors.write({.id = u"startup-labels-prime"_qs,
                       .type = RequestTimeInfoType::labels,
                       .lastRequestTime = 1000,
                       .cursor = std::nullopt});
        cursors.write({.id = u"root-files-prime"_qs,
                       .type = RequestTimeInfoType::foldersUpdates,
                       .lastRequestTime = 1000,
                       .cursor = std::nullopt});
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    CursorStore cursors{folder.path()};
    Preferences preferences{folder.path()};
    NetworkCircuitBreaker breaker{clock, {}, {}};
    NetworkRequestManager queue{clock, [] { return 0.5; }, &breaker};
    std::shared_ptr<ScriptedFeed> feed = std::make_shared<ScriptedFeed>();
    std::shared_ptr<RecordingConversations> conversations =
        std::make_shared<RecordingConversations>();
    std::shared_ptr<RecordingWorkspaces> workspaceRepository =
        std::make_shared<RecordingWorkspaces>();
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<RecordingLabels> labels = std::make_shared<RecordingLabels>();
    std::shared_ptr<RecordingAi> ai = std::make_shared<RecordingAi>();
    std::shared_ptr<RecordingContacts> contacts = std::make_shared<RecordingContacts>();
    std::shared_ptr<RecordingFolders> folders = std::make_shared<RecordingFolders>();
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<UpdatesSyncManager> sync = std::make_shared<UpdatesSyncManager>(
        UpdatesSyncManager::Dependencies{.updates = feed,
                                         .cursors = cursors.repository,
                                         .localRepository = preferences.repository,
                                         .conversations = conversations,
                                         .workspaces = workspaceRepository,
                                         .messages = messages,
                                         .labels = labels,
                                         .ai = ai,
                                         .live = std::make_shared<RecordingLive>(),
                                         .clock = &clock});
    std::shared_ptr<NetworkRequestDispatcher> dispatcher =
        std::make_shared<NetworkRequestDispatcher>(NetworkRequestDispatcher::Dependencies{
            .updatesSync = sync,
            .messages = messages,
            .fetchUserPreferences = std::make_shared<RecordingUserPreferences>(),
            .refreshInboxNotifications = std::make_shared<RecordingInbox>(),
            .fetchWorkspacesOrUpdates = std::make_shared<RecordingWorkspaceRefresh>(),
            .folders = folders,
            .authentication = std::make_shared<RecordingAuthentication>(),
            .ai = ai,
            .labels = labels,
            .socket = std::make_shared<RecordingSocket>(),
            .queue = &queue});
    StartupResourceManager manager{{.conversations = conversations,
                                    .messages = messages,
                                    .analytics = std::make_shared<Analytics>(analyticsClient),
                                    .contacts = contacts,
                                    .localRepository = preferences.repository,
                                    .cursors = cursors.repository,
                                    .dispatcher = dispatcher,
                                    .clock = &clock}};
};

TEST_F(StartupPriming, WithoutACredentialNothingIsTriggered)
{
    testkit::runTask(preferences.repository->removeAllTokens());
    holdRequests();
    testkit::runTask(manager.refresh());
    EXPECT_TRUE(queuedKeys().isEmpty());
    EXPECT_TRUE(manager.conversationsFetchedValue());
    EXPECT_EQ(logs.containing(u"Skipping refresh: the app holds no API credential"_qs).size(), 1u);
}

TEST_F(StartupPriming, AFreshInstallPrimesEveryKind)
{
    holdRequests();
    testkit::runTask(manager.refresh());
    EXPECT_EQ(queuedKeys(), kEverything);
    EXPECT_EQ(
        logs.containing(u"Repo_Priming \"channels\" (isPrimed: false, forcedByLogin: false)"_qs)
            .size(),
        1u);
    EXPECT_EQ(logs.containing(u"Repo_Priming "_qs).size(), 5u);
    EXPECT_EQ(conversations->memberIds.value(0), u"me"_qs);
}

TEST_F(StartupPriming, APrimedInstallRunsOnlyTheCatchUp)
{
    primeEverything();
    holdRequests();
    testkit::runTask(manager.refresh());
    EXPECT_EQ(queuedKeys(), kIncremental);
    EXPECT_TRUE(logs.containing(u"Repo_Priming "_qs).empty());
}

TEST_F(StartupPriming, APositionOfZeroIsNotPrimed)
{
    primeEverything();
    cursors.write({.id = u"startup-labels-prime"_qs,
                   .type = RequestTimeInfoType::labels,
                   .lastRequestTime = 0,
                   .cursor = std::nullopt});
    holdRequests();
    testkit::runTask(manager.refresh());
    EXPECT_EQ(queuedKeys(), kIncremental + QStringList{u"fetchAllLabelsData"_qs});
}

TEST_F(StartupPriming, ASignInPrimesEverythingAndRunsAPrimeContactsSync)
{
    primeEverything();
    testkit::runTask(manager.fetchResourcesAfterLogin());
    settle();
    EXPECT_EQ(contacts->refreshes, (QList<bool>{true}));
    EXPECT_EQ(conversations->refreshes, 1) << "the conversations are loaded from the service";
    EXPECT_EQ(folders->fetches, 1);
    EXPECT_EQ(labels->refreshes, 1);
    EXPECT_EQ(ai->promptRefreshes, 1);
    EXPECT_EQ(logs.containing(u"forcedByLogin: true)"_qs).size(), 5u);
}

TEST_F(StartupPriming, ACatchUpLoadsNoConversationsAndReportsTheDrainedQueue)
{
    primeEverything();
    testkit::runTask(manager.refresh());
    clock.advance(250ms);
    settleUntil(
        [&] { return messages->notifiedLoads > 0 && !analyticsClient->events().isEmpty(); });
    EXPECT_EQ(conversations->refreshes, 0);
    EXPECT_EQ(contacts->refreshes, (QList<bool>{false}));
    EXPECT_EQ(messages->notifiedLoads, 1);
    EXPECT_TRUE(manager.conversationsFetchedValue()) << "the load ended";
    const auto events = analyticsClient->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, u"Refresh App Data Succeeded"_qs);
    EXPECT_TRUE(events[0].property(u"duration_ms"_qs).has_value());
}

TEST_F(StartupPriming, StoredConversationsSignalFetchedBeforeTheirLoadEnds)
{
    conversations->refreshGate = Completer<void>();
    conversations->count.add(3);
    bool fetched = false;
    Subscription s = manager.conversationsFetched().listen([&fetched](bool v) { fetched = v; });
    testkit::runTask(manager.refresh());
    settle();
    EXPECT_EQ(conversations->refreshes, 1);
    EXPECT_TRUE(fetched) << "while the load still runs";
    EXPECT_EQ(logs.containing(u"Conversations available locally, signaling fetched"_qs).size(), 1u);
    conversations->refreshGate->complete();
    settle();

    manager.reset();
    settle();
    EXPECT_FALSE(fetched);
}

TEST_F(StartupPriming, AConversationLoadFailingWithAnErrorStillSignalsFetched)
{
    conversations->refreshResult =
        OndrelError{.message = u"Api error."_qs, .type = OndrelErrorType::apiError, .code = 500};
    testkit::runTask(manager.refresh());
    settleUntil([&] { return manager.conversationsFetchedValue(); });
    const auto load = snapshotOf(u"loadAllChannels"_qs);
    ASSERT_TRUE(load) << "kept for a retry";
    EXPECT_EQ(load->lastOutcome, NetworkOutcomeKind::knownRetryable);
}

TEST_F(StartupPriming, AConversationLoadThatThrowsSignalsFetchedAndAnswersTheOutcomeItself)
{
    // No classifiers on the queue: the outcome is the start-up code's own, not the queue's
    // reading of an exception.
    conversations->refreshThrows = OndrelError::offline();
    testkit::runTask(manager.refresh());
    settleUntil([&] { return manager.conversationsFetchedValue(); });
    EXPECT_EQ(logs.containing(u"Error refreshing conversations"_qs).size(), 1u);
    const auto load = snapshotOf(u"loadAllChannels"_qs);
    ASSERT_TRUE(load) << "kept for a retry";
    EXPECT_EQ(load->lastOutcome, NetworkOutcomeKind::connectivity)
        << "the queue waits for the network instead of spending the unknown budget";
}

TEST_F(StartupPriming, APositionThatCannotBeReadStopsTheRefreshBeforeAnythingIsTriggered)
{
    holdRequests();
    cursors.closeDocumentStore();
    testkit::runTask(manager.refresh());
    settle();
    EXPECT_TRUE(queuedKeys().isEmpty());
    EXPECT_EQ(logs.containing(u"Failed running refresh"_qs).size(), 1u);
}

TEST_F(StartupPriming, AnAccountMergeForgetsEveryPositionAndPrimesAgain)
{
    primeEverything();
    cursors.write({.id = u"me"_qs,
                   .type = RequestTimeInfoType::appUpdates,
                   .lastRequestTime = 5000,
                   .cursor = std::nullopt});
    holdRequests();
    EXPECT_FALSE(testkit::runTask(manager.refetchResourcesAfterAccountMerge()));
    EXPECT_EQ(contacts->clears, 1);
    EXPECT_FALSE(cursors.read(u"me"_qs, RequestTimeInfoType::appUpdates).has_value());
    EXPECT_FALSE(cursors.read(u"ai-prompts-prime"_qs, RequestTimeInfoType::aiPrompts).has_value());
    EXPECT_EQ(queuedKeys(), kEverything);
}

TEST_F(StartupPriming, LoadsAChannelMessageFromTheMessageRepository)
{
    messages->messages.insert(u"m1"_qs, Message{.messageId = u"m1"_qs});
    EXPECT_EQ(testkit::runTask(manager.loadChannelMessage(u"m1"_qs))->messageId, u"m1"_qs);
    EXPECT_FALSE(testkit::runTask(manager.loadChannelMessage(u"m2"_qs)).has_value());
}

} // namespace

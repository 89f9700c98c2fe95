// The dispatcher on the real managed-request queue under virtual time: which function and policy
// each type gets, the notified-messages follow-up, the socket outcome, and unmapped types.
#include "api/resilience/network_circuit_breaker.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/dispatch/network_request_dispatcher.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "data/sync/sync_test_fixture.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>
#include <map>

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;

namespace {

class Dispatcher : public ::testing::Test
{
protected:
    void settle() { testkit::settle(clock); }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        settle();
    }

    ondrel::testing::RecordedLogs logs;
    VirtualClock clock;
    NetworkCircuitBreaker breaker{clock, {}, {}};
    NetworkRequestManager queue{clock, [] { return 0.5; }, &breaker};
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<RecordingFolders> folders = std::make_shared<RecordingFolders>();
    std::shared_ptr<RecordingSocket> socket = std::make_shared<RecordingSocket>();
    std::shared_ptr<RecordingAi> ai = std::make_shared<RecordingAi>();
    std::shared_ptr<RecordingLabels> labels = std::make_shared<RecordingLabels>();
    std::shared_ptr<RecordingAuthentication> auth = std::make_shared<RecordingAuthentication>();
    std::shared_ptr<RecordingUserPreferences> preferences =
        std::make_shared<RecordingUserPreferences>();
    std::shared_ptr<RecordingInbox> inbox = std::make_shared<RecordingInbox>();
    std::shared_ptr<RecordingWorkspaceRefresh> workspaces =
        std::make_shared<RecordingWorkspaceRefresh>();
    NetworkRequestDispatcher dispatcher{{.updatesSync = nullptr,
                                         .messages = messages,
                                         .fetchUserPreferences = preferences,
                                         .refreshInboxNotifications = inbox,
                                         .fetchWorkspacesOrUpdates = workspaces,
                                         .folders = folders,
                                         .authentication = auth,
                                         .ai = ai,
                                         .labels = labels,
                                         .socket = socket,
                                         .queue = &queue}};
};

TEST_F(Dispatcher, EachMappedTypeRunsItsFunctionUnderItsPolicy)
{
    struct Case
    {
        RequestType type;
        std::function<int()> calls;
        bool fixedPolicy;
    };
    const Case cases[] = {
        {RequestType::loadNotifiedMessages, [&] { return messages->notifiedLoads; }, false},
        {RequestType::fetchWorkspacesOrUpdates, [&] { return workspaces->calls; }, false},
        {RequestType::fetchInboxNotifications, [&] { return inbox->calls; }, true},
        {RequestType::fetchAllLabelsData, [&] { return labels->refreshes; }, false},
        {RequestType::fetchUserPreferences, [&] { return preferences->calls; }, false},
        {RequestType::getRootFiles, [&] { return folders->fetches; }, true},
        {RequestType::getUserData, [&] { return auth->calls; }, false},
        {RequestType::refreshAiPrompts, [&] { return ai->promptRefreshes; }, false},
        {RequestType::refreshAiResponses, [&] { return ai->responseRefreshes; }, false},
    };
    for (const Case& c : cases) {
        const std::string name = requestTypeName(c.type).toStdString();
        EXPECT_FALSE(dispatcher.trigger(c.type)) << name;
        settle();
        EXPECT_EQ(c.calls(), 1) << name;
        EXPECT_EQ(NetworkRequestDispatcher::policyForType(c.type),
                  c.fixedPolicy ? std::optional(RetryPolicy::withTimeout()) : std::nullopt)
            << name;
    }
    const RetryPolicy fixed = RetryPolicy::withTimeout();
    EXPECT_EQ(fixed.baseDelay, 500ms);
    EXPECT_EQ(fixed.maxDelay, 30s);
    EXPECT_EQ(fixed.attemptTimeout, std::optional<std::chrono::milliseconds>(30s));
    EXPECT_EQ(fixed.maxAttempts, 4);
    EXPECT_TRUE(dispatcher.functionForType(RequestType::processAppUpdates).has_value());
    EXPECT_TRUE(dispatcher.functionForType(RequestType::connectWebSocket).has_value());
}

TEST_F(Dispatcher, TheFirstSuccessfulRecentLoadAsksForTheNotifiedMessagesOnce)
{
    messages->recentOutcomes = {
        NetworkOutcome{NetworkOutcomeKind::terminal, textCause(u"refused"_qs), {}},
        NetworkOutcome::success(), NetworkOutcome::success(), NetworkOutcome::success()};
    const int expectedNotified[] = {0, 1, 1, 2};
    for (int run = 0; run < 4; ++run) {
        if (run == 3) {
            dispatcher.resetForLogout();
        }
        dispatcher.trigger(RequestType::loadRecentMessages);
        settle();
        EXPECT_EQ(messages->recentLoads, run + 1);
        EXPECT_EQ(messages->notifiedLoads, expectedNotified[run]) << "run " << run;
    }
}

TEST_F(Dispatcher, ASocketThatCannotConnectInTimeAnswersRetryable)
{
    const auto run = [this](SocketConnectionResult result) {
        socket->results = {result};
        return testkit::runTask((*dispatcher.functionForType(RequestType::connectWebSocket))({}));
    };
    EXPECT_EQ(run(SocketConnectionResult::timeout).kind, NetworkOutcomeKind::knownRetryable);
    EXPECT_EQ(run(SocketConnectionResult::failed).kind, NetworkOutcomeKind::knownRetryable);
    EXPECT_TRUE(run(SocketConnectionResult::success).isSuccess());
    EXPECT_EQ(run(SocketConnectionResult::notAuthenticated).kind, NetworkOutcomeKind::terminal);
}

TEST_F(Dispatcher, AnUnmappedTypeIsRefusedWithItsNameAndQueuesNothing)
{
    struct Case
    {
        RequestType type;
        QString message;
    };
    const Case cases[] = {
        {RequestType::loadAllChannels,
         u"RequestType RequestType.loadAllChannels is not yet mapped in NetworkRequestDispatcher"_qs},
        {RequestType::fetchContacts,
         u"RequestType RequestType.fetchContacts is not yet mapped in NetworkRequestDispatcher"_qs},
        {RequestType::refreshScopedAiResponses,
         u"RequestType.refreshScopedAiResponses is scope-parameterized; submit it via "
         "RefreshAiResponses, not trigger()"_qs},
    };
    for (const Case& c : cases) {
        const VoidResult refused = dispatcher.trigger(c.type);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, c.message);
        EXPECT_TRUE(queue.requestSnapshots().empty());
    }
}

TEST_F(Dispatcher, ATypeWhoseCollaboratorIsMissingIsRefusedWithItsNameAndQueuesNothing)
{
    // This dispatcher has no updates sync.
    const VoidResult refused = dispatcher.trigger(RequestType::processAppUpdates);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, u"RequestType RequestType.processAppUpdates cannot run: no "
                                "UpdatesSyncManager is registered"_qs);
    EXPECT_TRUE(queue.requestSnapshots().empty());
    NetworkRequestDispatcher bare{{.queue = &queue}};
    for (RequestType type : {RequestType::loadRecentMessages, RequestType::connectWebSocket,
                             RequestType::getRootFiles, RequestType::refreshAiPrompts}) {
        EXPECT_TRUE(bare.trigger(type)) << requestTypeName(type).toStdString();
    }
    EXPECT_TRUE(queue.requestSnapshots().empty());
}

TEST_F(Dispatcher, TriggerManagedKeysByParameter)
{
    // The requests hang until released, so the repeats meet their key still in flight.
    Completer<void> gate;
    std::map<QString, int> runs;
    auto taskFor = [&](QString key) -> NetworkRequestManager::Task {
        return [&, key](CallContext) -> QCoro::Task<NetworkOutcome> {
            ++runs[key];
            auto waiting = gate;
            co_await waiting.future();
            co_return NetworkOutcome::success();
        };
    };
    dispatcher.triggerManaged(RequestType::getContactById, taskFor(u"a"_qs), u"a"_qs);
    dispatcher.triggerManaged(RequestType::getContactById, taskFor(u"b"_qs), u"b"_qs);
    dispatcher.triggerManaged(RequestType::getContactById, taskFor(u"a"_qs), u"a"_qs);
    dispatcher.triggerManaged(RequestType::getContactById, taskFor(u"a"_qs), u"a"_qs);
    settle();
    EXPECT_EQ(runs[u"a"_qs], 1) << "different parameters are different keys; repeats wait";
    EXPECT_EQ(runs[u"b"_qs], 1);

    gate.complete();
    settle();
    EXPECT_EQ(runs[u"a"_qs], 2) << "repeats of a key in flight are merged into one rerun";
    EXPECT_EQ(runs[u"b"_qs], 1);
}

TEST_F(Dispatcher, AHangingRootFilesFetchIsAbandonedAfterThirtySecondsAndTriedFourTimesInAll)
{
    folders->gate = Completer<void>();
    dispatcher.trigger(RequestType::getRootFiles);
    settle();
    EXPECT_EQ(folders->fetches, 1);
    advance(29'999ms);
    EXPECT_EQ(folders->fetches, 1);
    advance(1ms);
    advance(1s); // the back-off of the first retry is at most the base delay
    EXPECT_EQ(folders->fetches, 2);
    // At most four attempts in all: every one of them hangs until its time-out.
    advance(10min);
    EXPECT_EQ(folders->fetches, 4);
    folders->gate->complete();
    settle();
}

} // namespace

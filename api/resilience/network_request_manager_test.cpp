// The managed-request queue under virtual time: concurrency, merging by key, back-off and
// give-up, the server's requested waits, parking behind the breaker, and the hung-task limit.
#include "api/http/socket_failure.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_request_manager.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/async/completer.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::RecordingLogger;

namespace {

// What the runs of one task saw, and what they answer: given outcomes at once, else an outcome
// the test completes later.
struct Runs
{
    std::vector<std::chrono::microseconds> startedAt;
    std::deque<NetworkOutcome> answers;
    std::vector<Completer<NetworkOutcome>> pending;
    std::vector<CallContext> contexts;
    int count() const { return static_cast<int>(startedAt.size()); }
    void completePending(NetworkOutcome outcome = NetworkOutcome::success())
    {
        auto waiting = std::exchange(pending, {});
        for (auto& completer : waiting) {
            completer.complete(outcome);
        }
    }
};

QCoro::Task<NetworkOutcome> scripted(Runs* runs, const Clock* clock, CallContext context)
{
    runs->startedAt.push_back(clock->elapsed());
    runs->contexts.push_back(context);
    if (!runs->answers.empty()) {
        NetworkOutcome answer = runs->answers.front();
        runs->answers.pop_front();
        co_return answer;
    }
    Completer<NetworkOutcome> completer;
    runs->pending.push_back(completer);
    co_return co_await completer.future();
}

QCoro::Task<CausePtr> failWith(CausePtr error)
{
    co_return error;
}

NetworkOutcome failed(NetworkOutcomeKind kind,
                      std::optional<std::chrono::milliseconds> retryAfter = std::nullopt)
{
    return {kind, textCause(u"failed"_qs), retryAfter};
}

class Queue : public ::testing::Test
{
protected:
    VirtualClock clock;
    NetworkCircuitBreaker breaker{clock, {}, {}};
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    double random = 0.5;
    NetworkRequestManager queue{clock, [this] { return random; }, &breaker, log};
    std::map<QString, Runs> runs;
    struct GiveUp
    {
        QString key;
        int attempt;
        CausePtr error;
    };
    std::vector<GiveUp> givenUp;

    NetworkRequestManager::Task task(const QString& name)
    {
        Runs* target = &runs[name];
        const Clock* time = &clock;
        return [target, time](CallContext context) { return scripted(target, time, context); };
    }
    void submit(RequestType type, const QString& name,
                std::optional<QString> parameter = std::nullopt,
                std::optional<RetryPolicy> policy = std::nullopt)
    {
        queue.addManagedRequest(type, task(name), policy, std::move(parameter));
        testkit::drainEvents();
    }
    void bindPolicy()
    {
        queue.bindPolicy([this](RequestType type, const std::optional<QString>& parameter,
                                int attempt, const CausePtr& error) {
            givenUp.push_back({NetworkRequestManager::keyOf(type, parameter), attempt, error});
        });
    }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::drainEvents();
    }
    void openBreaker()
    {
        for (int i = 0; i < 3; ++i) {
            breaker.reportFailure();
        }
    }
    ManagedRequestStatus statusOf(const QString& key) const
    {
        for (const auto& snapshot : queue.requestSnapshots()) {
            if (snapshot.key == key) {
                return snapshot.status;
            }
        }
        ADD_FAILURE() << "no slot " << key.toStdString();
        return ManagedRequestStatus::queued;
    }
};

TEST_F(Queue, AnEmptyQueuePublishesNothingLive)
{
    int pending = -1;
    std::optional<bool> parked;
    std::optional<std::vector<ManagedRequestSnapshot>> snapshots;
    Subscription a = queue.watchPendingRequests().listen([&](const int& v) { pending = v; });
    Subscription b = queue.watchParked().listen([&](const bool& v) { parked = v; });
    Subscription c = queue.watchRequests().listen(
        [&](const std::vector<ManagedRequestSnapshot>& v) { snapshots = v; });
    testkit::drainEvents();
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(parked, false);
    ASSERT_TRUE(snapshots.has_value());
    EXPECT_TRUE(snapshots->empty());
}

TEST_F(Queue, RunsFourAtATimeWithAManagedContextAndFiresTheFifthWhenOneFinishes)
{
    const RequestType types[] = {RequestType::fetchContacts, RequestType::loadAllChannels,
                                 RequestType::getUserData, RequestType::fetchAllLabelsData,
                                 RequestType::refreshAiPrompts};
    for (RequestType type : types) {
        submit(type, requestTypeName(type));
    }
    EXPECT_EQ(queue.inFlightCount(), 4);
    EXPECT_EQ(runs[u"refreshAiPrompts"_qs].count(), 0);
    EXPECT_EQ(statusOf(u"refreshAiPrompts"_qs), ManagedRequestStatus::queued);
    EXPECT_EQ(statusOf(u"fetchContacts"_qs), ManagedRequestStatus::inFlight);
    EXPECT_TRUE(runs[u"fetchContacts"_qs].contexts.front().managedRequest);

    runs[u"loadAllChannels"_qs].completePending();
    testkit::drainEvents();
    EXPECT_EQ(runs[u"refreshAiPrompts"_qs].count(), 1);
    EXPECT_EQ(queue.requestSnapshots().size(), 4u);
    EXPECT_EQ(log->count('d', u"success loadAllChannels (live=4)"_qs), 1);
}

TEST_F(Queue, ADuplicateOfARunningRequestRerunsItOnceAndAWaitingOneIsDropped)
{
    submit(RequestType::loadRecentMessages, u"first"_qs, u"prime"_qs);
    submit(RequestType::loadRecentMessages, u"second"_qs, u"prime"_qs);
    submit(RequestType::loadRecentMessages, u"third"_qs, u"prime"_qs);
    EXPECT_EQ(log->count('d', u"coalesce: duplicate of in-flight loadRecentMessages:prime → rerun "
                              "once on completion"_qs),
              2);
    runs[u"first"_qs].completePending();
    testkit::drainEvents();
    EXPECT_EQ(runs[u"first"_qs].count(), 2) << "one rerun, with the first task";
    runs[u"first"_qs].completePending();
    testkit::drainEvents();
    EXPECT_EQ(runs[u"first"_qs].count(), 2);
    EXPECT_EQ(runs[u"second"_qs].count() + runs[u"third"_qs].count(), 0);
    EXPECT_TRUE(queue.requestSnapshots().empty());

    // Waiting in back-off: the duplicate is dropped and the timer kept.
    runs[u"first"_qs].answers = {failed(NetworkOutcomeKind::knownRetryable)};
    submit(RequestType::loadRecentMessages, u"first"_qs, u"prime"_qs);
    ASSERT_EQ(statusOf(u"loadRecentMessages:prime"_qs), ManagedRequestStatus::backingOff);
    advance(300ms);
    submit(RequestType::loadRecentMessages, u"second"_qs, u"prime"_qs);
    EXPECT_EQ(log->count('d', u"dedup: dropped duplicate of queued loadRecentMessages:prime "
                              "(nudging pump)"_qs),
              1);
    advance(75ms); // 375 ms after the failure: the original back-off
    EXPECT_EQ(runs[u"first"_qs].count(), 4);
    EXPECT_EQ(runs[u"second"_qs].count(), 0);
}

TEST_F(Queue, UnexplainedFailuresAreRetriedFourTimesThenGivenUp)
{
    bindPolicy();
    Runs& r = runs[u"scoped"_qs];
    for (int i = 0; i < 6; ++i) {
        r.answers.push_back(failed(NetworkOutcomeKind::unknownRetryable));
    }
    submit(RequestType::refreshScopedAiResponses, u"scoped"_qs, u"conversation:c1"_qs);
    advance(60s);

    ASSERT_EQ(r.count(), 5);
    std::vector<qint64> gaps;
    for (int i = 1; i < r.count(); ++i) {
        gaps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(r.startedAt[i] -
                                                                             r.startedAt[i - 1])
                           .count());
    }
    // Half the exponential value plus half of it times the drawn 0.5.
    EXPECT_EQ(gaps, (std::vector<qint64>{375, 750, 1500, 3000}));
    ASSERT_EQ(givenUp.size(), 1u);
    EXPECT_EQ(givenUp[0].key, u"refreshScopedAiResponses:conversation:c1"_qs);
    EXPECT_EQ(givenUp[0].attempt, 4);
    EXPECT_TRUE(queue.requestSnapshots().empty());
    EXPECT_EQ(log->countContaining('w', u"unknown budget exhausted (attempt=4) "
                                        "refreshScopedAiResponses:conversation:c1 → giving up"_qs),
              1);
}

TEST_F(Queue, TheServersWaitIsHonouredUpToSixtySeconds)
{
    struct Case
    {
        std::chrono::milliseconds retryAfter;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {{45s, 45s}, {120s, 60s}, {60s, 60s}, {100ms, 375ms}};
    for (const Case& c : cases) {
        const QString name = QString::number(c.retryAfter.count());
        Runs& r = runs[name];
        r.answers = {failed(NetworkOutcomeKind::knownRetryable, c.retryAfter)};
        submit(RequestType::fetchInboxNotifications, name, name);
        advance(c.expected - 1ms);
        EXPECT_EQ(r.count(), 1) << name.toStdString();
        advance(1ms);
        EXPECT_EQ(r.count(), 2) << name.toStdString();
        r.completePending();
        testkit::drainEvents();
    }
}

TEST_F(Queue, NothingFiresWhileTheBreakerIsOpenAndTheWorkDrainsWhenItCloses)
{
    queue.bindConnectivity(Stream<bool>());
    openBreaker();
    for (int i = 0; i < 6; ++i) {
        submit(RequestType::getContactById, u"contact"_qs, QString::number(i));
    }
    EXPECT_EQ(runs[u"contact"_qs].count(), 0);
    EXPECT_EQ(statusOf(u"getContactById:3"_qs), ManagedRequestStatus::parked);
    EXPECT_EQ(log->count('i', u"network down — parking 1 request(s), firing nothing"_qs), 1);
    EXPECT_EQ(log->countContaining('i', u"network down"_qs), 1) << "logged once";

    breaker.reportSuccess();
    testkit::drainEvents();
    EXPECT_EQ(runs[u"contact"_qs].count(), 4) << "four at a time";
    EXPECT_EQ(log->count('i', u"recovery edge → draining 6 parked request(s)"_qs), 1);
    EXPECT_EQ(log->count('i', u"network restored — parked work draining"_qs), 1);
}

TEST_F(Queue, TheConnectionReturningProbesTheBreakerAndDrains)
{
    int probes = 0;
    breaker.bindProbe([&probes]() -> QCoro::Task<bool> {
        ++probes;
        return [](bool healthy) -> QCoro::Task<bool> { co_return healthy; }(true);
    });
    Subject<bool> online;
    queue.bindConnectivity(online.stream());
    openBreaker();
    submit(RequestType::fetchUserPreferences, u"prefs"_qs);
    EXPECT_EQ(runs[u"prefs"_qs].count(), 0);
    online.add(false);
    testkit::drainEvents();
    EXPECT_EQ(probes, 0);
    online.add(true);
    testkit::drainEvents();
    EXPECT_EQ(probes, 1);
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(runs[u"prefs"_qs].count(), 1);
}

TEST_F(Queue, ConnectivityFailuresBackOffWhileTheBreakerIsClosedAndParkWhileItIsOpen)
{
    queue.bindConnectivity(Stream<bool>());
    Runs& r = runs[u"ws"_qs];
    r.answers = {failed(NetworkOutcomeKind::connectivity)};
    submit(RequestType::connectWebSocket, u"ws"_qs);
    EXPECT_EQ(queue.requestSnapshots().front().attempt, 1);
    EXPECT_EQ(statusOf(u"connectWebSocket"_qs), ManagedRequestStatus::backingOff);
    EXPECT_EQ(log->count('w', u"no-internet connectWebSocket → local backoff (gate not engaged "
                              "yet)"_qs),
              1);
    advance(375ms);
    ASSERT_EQ(r.count(), 2);
    openBreaker();
    r.completePending(failed(NetworkOutcomeKind::connectivity));
    testkit::drainEvents();
    EXPECT_EQ(statusOf(u"connectWebSocket"_qs), ManagedRequestStatus::parked);
    EXPECT_EQ(queue.requestSnapshots().front().attempt, 1) << "parking counts no attempt";
    EXPECT_EQ(queue.requestSnapshots().front().lastOutcome, NetworkOutcomeKind::connectivity);
    advance(60s);
    EXPECT_EQ(r.count(), 3) << "the breaker's own time-out closed it and the queue drained";
}

TEST_F(Queue, FailuresAreClassifiedOnlyOnceThePolicyIsBound)
{
    const CausePtr socket = std::make_shared<SocketFailure>(u"refused"_qs);
    auto operation = [socket](CallContext) { return failWith(socket); };
    queue.addRequest(RequestType::processAppUpdates, operation);
    testkit::drainEvents();
    EXPECT_EQ(queue.requestSnapshots().front().lastOutcome, NetworkOutcomeKind::unknownRetryable);

    bindPolicy();
    queue.addRequest(RequestType::getRootFiles, operation);
    testkit::drainEvents();
    EXPECT_EQ(statusOf(u"getRootFiles"_qs), ManagedRequestStatus::backingOff);
    EXPECT_EQ(queue.requestSnapshots().back().lastOutcome, NetworkOutcomeKind::connectivity);

    queue.addRequest(RequestType::cacheAudioPrefetch,
                     [](CallContext) { return failWith(CircuitBreakerOpenException::make()); });
    testkit::drainEvents();
    EXPECT_EQ(queue.requestSnapshots().back().lastOutcome, NetworkOutcomeKind::connectivity);
}

TEST_F(Queue, ATerminalFailureDropsTheRequestUnlessARerunIsPending)
{
    bindPolicy();
    runs[u"gone"_qs].answers = {failed(NetworkOutcomeKind::terminal)};
    submit(RequestType::fetchMessageByIds, u"gone"_qs);
    EXPECT_TRUE(queue.requestSnapshots().empty());
    EXPECT_TRUE(givenUp.empty());

    submit(RequestType::fetchMessageBySequence, u"again"_qs);
    submit(RequestType::fetchMessageBySequence, u"again"_qs);
    runs[u"again"_qs].answers = {NetworkOutcome::success()};
    runs[u"again"_qs].completePending(failed(NetworkOutcomeKind::terminal));
    testkit::drainEvents();
    EXPECT_EQ(runs[u"again"_qs].count(), 2) << "the pending rerun still runs";
    EXPECT_TRUE(queue.requestSnapshots().empty());
    EXPECT_TRUE(givenUp.empty());
}

TEST_F(Queue, ATaskThatNeverAnswersLosesItsPlaceAtTheTimeOut)
{
    submit(RequestType::loadNotifiedMessages, u"hung"_qs);
    submit(RequestType::loadNotifiedMessagesFull, u"limited"_qs, std::nullopt,
           RetryPolicy::withTimeout());
    EXPECT_EQ(queue.inFlightCount(), 2);

    advance(30s);
    EXPECT_EQ(queue.inFlightCount(), 1) << "the 30 s policy ended its run";
    EXPECT_TRUE(runs[u"limited"_qs].contexts.front().cancelToken->isCancelled());
    EXPECT_EQ(statusOf(u"loadNotifiedMessagesFull"_qs), ManagedRequestStatus::backingOff)
        << "a time-out is retried";

    advance(NetworkRequestManager::kHungTaskTimeout - 30s);
    const auto& hung = runs[u"hung"_qs];
    EXPECT_TRUE(hung.contexts.front().cancelToken->isCancelled())
        << "a run without a time-out of its own is abandoned at the hung-task limit";
    EXPECT_EQ(hung.count(), 1);
    advance(1s);
    EXPECT_EQ(hung.count(), 2);
}

TEST_F(Queue, RunsThatTimeOutCountAgainstTheAttemptsOfThePolicy)
{
    bindPolicy();
    submit(RequestType::getRootFiles, u"hangs"_qs, std::nullopt, RetryPolicy::withTimeout());
    advance(10min);
    EXPECT_EQ(runs[u"hangs"_qs].count(), 4) << "four runs in all, each abandoned at 30 s";
    EXPECT_TRUE(queue.requestSnapshots().empty());
    ASSERT_EQ(givenUp.size(), 1u);
    EXPECT_EQ(givenUp[0].key, u"getRootFiles"_qs);
    EXPECT_EQ(log->countContaining('w', u"time-out budget exhausted (runs=4) getRootFiles"_qs), 1);

    // A success in between starts the count again.
    Runs& r = runs[u"recovers"_qs];
    submit(RequestType::fetchInboxNotifications, u"recovers"_qs, std::nullopt,
           RetryPolicy::withTimeout());
    advance(30s + 1s); // the first run times out and is retried
    ASSERT_EQ(r.count(), 2);
    r.completePending(failed(NetworkOutcomeKind::knownRetryable));
    r.answers.push_back(NetworkOutcome::success());
    advance(2s);
    EXPECT_EQ(r.count(), 3);
    EXPECT_TRUE(queue.requestSnapshots().empty());
}

} // namespace

// The circuit breaker under virtual time: counting, opening and closing, the probe schedule and
// its races, and the two classifiers it relies on.
#include "api/http/http_client_exception.h"
#include "api/http/http_failure.h"
#include "api/http/raw_transport_failure.h"
#include "api/http/socket_failure.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_probe_paths.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/async/completer.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::RecordingLogger;

namespace {

// A probe whose answers a test scripts: given ones at once, otherwise one the test completes.
struct ProbeScript
{
    std::vector<std::chrono::microseconds> calls;
    std::deque<bool> answers;
    std::optional<Completer<bool>> pending;
};

QCoro::Task<bool> scriptedProbe(ProbeScript* script, const Clock* clock)
{
    script->calls.push_back(clock->elapsed());
    if (!script->answers.empty()) {
        const bool answer = script->answers.front();
        script->answers.pop_front();
        co_return answer;
    }
    script->pending.emplace();
    co_return co_await script->pending->future();
}

class Breaker : public ::testing::Test
{
protected:
    VirtualClock clock;
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    int opened = 0;
    int closed = 0;
    NetworkCircuitBreaker breaker{clock, [this] { ++opened; }, [this] { ++closed; }, log};
    ProbeScript probe;

    void bindScriptedProbe()
    {
        breaker.bindProbe([this] { return scriptedProbe(&probe, &clock); });
    }
    void failTimes(int n)
    {
        for (int i = 0; i < n; ++i) {
            breaker.reportFailure();
        }
    }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::drainEvents();
    }
};

TEST_F(Breaker, CountsConsecutiveFailuresOpensOnTheThirdAndClosesOnAnySuccess)
{
    std::vector<bool> states;
    Subscription watching =
        breaker.openState().listen([&](const bool& open) { states.push_back(open); });
    testkit::drainEvents();

    failTimes(2);
    breaker.reportSuccess();
    failTimes(2);
    EXPECT_FALSE(breaker.isOpen()) << "a success in between resets the count";

    breaker.reportFailure();
    ASSERT_TRUE(breaker.isOpen());
    EXPECT_EQ(breaker.openCount(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log->count('w', u"circuit OPEN (3 transport failures, open #1)"_qs), 1);

    failTimes(5);
    EXPECT_EQ(opened, 1) << "failures while open are not counted";
    EXPECT_EQ(breaker.consecutiveFailures(), 3);

    // A 2xx of a request that was already under way closes it.
    breaker.reportSuccess();
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(breaker.lastCloseReason(), u"success"_qs);
    EXPECT_EQ(log->count('i', u"circuit CLOSED (success)"_qs), 1);
    breaker.reportSuccess();
    EXPECT_EQ(closed, 1) << "closing a closed breaker tells nobody";

    testkit::drainEvents();
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
}

TEST_F(Breaker, WithoutAProbeItClosesItselfAfterThirtySeconds)
{
    failTimes(3);
    advance(29'999ms);
    EXPECT_TRUE(breaker.isOpen());
    advance(1ms);
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(breaker.lastCloseReason(), u"timeout"_qs);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(Breaker, BindingTheProbeWhileOpenReplacesTheTimeoutWithAProbeOneSecondLater)
{
    failTimes(3);
    advance(20s);
    probe.answers = {false, false, false, false};
    bindScriptedProbe();
    EXPECT_TRUE(breaker.isProbeWired());
    advance(999ms);
    EXPECT_TRUE(probe.calls.empty());
    advance(1ms);
    ASSERT_EQ(probe.calls.size(), 1u);
    advance(10s);
    EXPECT_TRUE(breaker.isOpen()) << "the 30 s time-out is gone";
}

TEST_F(Breaker, FailedProbesComeOnABackOffOfOneToThirtySecondsAndASuccessfulOneCloses)
{
    probe.answers = {false, false, false, false, false, false, false, true};
    bindScriptedProbe();
    failTimes(3);
    advance(200s);

    ASSERT_EQ(probe.calls.size(), 8u);
    std::vector<qint64> gaps;
    std::chrono::microseconds previous{0};
    for (auto at : probe.calls) {
        gaps.push_back(std::chrono::duration_cast<std::chrono::seconds>(at - previous).count());
        previous = at;
    }
    EXPECT_EQ(gaps, (std::vector<qint64>{1, 2, 4, 8, 16, 30, 30, 30}));
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(breaker.lastCloseReason(), u"probe"_qs);
    EXPECT_EQ(breaker.probeAttempt(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(Breaker, AProbeOfAnEarlierOpeningCannotCloseALaterOne)
{
    bindScriptedProbe();
    failTimes(3);
    advance(1s);
    ASSERT_EQ(probe.calls.size(), 1u);
    ASSERT_TRUE(probe.pending);

    breaker.reportSuccess(); // closes while the probe runs
    failTimes(3);            // and opens again
    ASSERT_EQ(breaker.openCount(), 2);
    Completer<bool> first = *probe.pending;
    probe.pending.reset();
    first.complete(true);
    testkit::drainEvents();
    EXPECT_TRUE(breaker.isOpen()) << "the stale answer is ignored";

    // The new opening's cycle runs from attempt 0.
    probe.answers = {true};
    advance(1s);
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(breaker.lastCloseReason(), u"probe"_qs);
}

TEST_F(Breaker, ProbeNowWhileAProbeRunsLeavesTheNextOneToThatProbe)
{
    bindScriptedProbe();
    failTimes(3);
    breaker.probeNow();
    testkit::drainEvents();
    ASSERT_EQ(probe.calls.size(), 1u) << "probeNow runs at once";
    breaker.probeNow();
    testkit::drainEvents();
    EXPECT_EQ(probe.calls.size(), 1u) << "never two probes at once";
    EXPECT_EQ(clock.pendingTimers(), 0u) << "the pending probe timer was cancelled";

    Completer<bool> running = *probe.pending;
    probe.pending.reset();
    running.complete(false);
    testkit::drainEvents();
    EXPECT_EQ(breaker.probeAttempt(), 1);
    probe.answers = {true};
    advance(2s); // attempt 1 waits 2 s
    EXPECT_EQ(probe.calls.size(), 2u);
    EXPECT_FALSE(breaker.isOpen());
}

TEST(NetworkProbePaths, OnlyALastSegmentOfExactlyHealthIsTheProbe)
{
    const std::pair<const char*, bool> cases[] = {
        {"/health", true}, {"/health/", true},      {"/v3/health?x=1", true},
        {"health", true},  {"/healthz", false},     {"/health/check", false},
        {"", false},       {"/v3/messages", false}, {"/Health", false},
    };
    for (const auto& [path, probe] : cases) {
        EXPECT_EQ(NetworkProbePaths::isProbe(QString::fromLatin1(path)), probe) << path;
    }
}

TEST(RawTransportFailure, CountsOnlyFailuresOfTheConnectionItself)
{
    auto failure = [](HttpFailureKind kind, CausePtr error = nullptr) {
        return HttpFailure::of(kind, nullptr, {}, std::move(error));
    };
    auto httpCause = [&](HttpFailureKind kind) {
        return std::make_shared<HttpFailureCause>(failure(kind));
    };
    HttpResponse answer;
    answer.statusCode = 500;
    // In the order of the kinds.
    const std::pair<const char*, bool> kinds[] = {
        {"connectionTimeout", true}, {"sendTimeout", true},  {"receiveTimeout", true},
        {"badCertificate", false},   {"badResponse", false}, {"cancel", false},
        {"connectionError", true},   {"unknown", false}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(isRawTransportFailure(failure(static_cast<HttpFailureKind>(k))), kinds[k].second)
            << kinds[k].first;
    }
    EXPECT_FALSE(isRawTransportFailure(HttpFailure::badResponse(answer)));
    EXPECT_TRUE(isRawTransportFailure(
        failure(HttpFailureKind::unknown, std::make_shared<SocketFailure>(u"reset"_qs))));
    EXPECT_FALSE(isRawTransportFailure(failure(HttpFailureKind::unknown)));
    EXPECT_FALSE(isRawTransportFailure(
        failure(HttpFailureKind::unknown, httpCause(HttpFailureKind::connectionError))))
        << "an unknown failure wrapping another request failure";
    EXPECT_FALSE(isRawTransportFailure(
        failure(HttpFailureKind::cancel, CircuitBreakerOpenException::make())));
    EXPECT_TRUE(isRawTransportFailure(std::make_shared<SocketFailure>(u"x"_qs).get()));
    EXPECT_TRUE(isRawTransportFailure(std::make_shared<HttpClientException>(u"x"_qs).get()));
    EXPECT_FALSE(isRawTransportFailure(CircuitBreakerOpenException::make().get()));
    EXPECT_FALSE(isRawTransportFailure(std::make_shared<TimeoutException>(10s).get()));
    EXPECT_FALSE(isRawTransportFailure(static_cast<const ErrorCause*>(nullptr)));
    EXPECT_EQ(CircuitBreakerOpenException().toString(),
              u"CircuitBreakerOpenException: Requests are temporarily blocked due to network "
              "issues"_qs);
}

} // namespace

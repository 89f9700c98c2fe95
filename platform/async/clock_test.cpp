#include "platform/async/clock.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ondrel::VirtualClock;

TEST(VirtualClock, TimeoutFiresAtItsDueTimeNotBefore)
{
    VirtualClock clock;
    bool fired = false;
    auto timer = clock.singleShot(300s, [&] { fired = true; });
    clock.advance(299'999ms);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(timer.isActive());
    clock.advance(1ms);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(timer.isActive());
}

TEST(VirtualClock, TimersFireInDueOrderWithNowAtTheirDueTime)
{
    VirtualClock clock;
    const auto start = clock.now();
    std::vector<std::pair<int, std::chrono::microseconds>> fired;
    auto record = [&](int id) { return [&, id] { fired.emplace_back(id, clock.now() - start); }; };
    auto t3 = clock.singleShot(30ms, record(3));
    auto t1 = clock.singleShot(10ms, record(1));
    auto t2a = clock.singleShot(20ms, record(20));
    auto t2b = clock.singleShot(20ms, record(21)); // same due time: creation order
    auto late = clock.singleShot(50ms, record(5));
    clock.advance(40ms);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], std::make_pair(1, std::chrono::microseconds(10ms)));
    EXPECT_EQ(fired[1], std::make_pair(20, std::chrono::microseconds(20ms)));
    EXPECT_EQ(fired[2], std::make_pair(21, std::chrono::microseconds(20ms)));
    EXPECT_EQ(fired[3], std::make_pair(3, std::chrono::microseconds(30ms)));
    EXPECT_EQ(clock.now() - start, 40ms);
    EXPECT_EQ(clock.pendingTimers(), 1u);
}

TEST(VirtualClock, CancelledAndDestroyedTimersNeverFire)
{
    VirtualClock clock;
    int fired = 0;
    auto kept = clock.singleShot(5ms, [&] { fired += 1; });
    kept.cancel();
    {
        auto dropped = clock.singleShot(5ms, [&] { fired += 10; });
    }
    // A timer cancelled by another timer's callback in the same window stays silent.
    ondrel::Timer victim;
    auto killer = clock.singleShot(1ms, [&] { victim.cancel(); });
    victim = clock.singleShot(2ms, [&] { fired += 100; });
    clock.advance(10ms);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(VirtualClock, PeriodicTimerFiresEveryIntervalUntilCancelled)
{
    VirtualClock clock;
    int ticks = 0;
    auto timer = clock.periodic(1s, [&] { ++ticks; });
    clock.advance(3500ms);
    EXPECT_EQ(ticks, 3);
    timer.cancel();
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
}

TEST(VirtualClock, TimerStartedFromACallbackFiresInTheSameAdvanceWhenDue)
{
    VirtualClock clock;
    std::vector<int> order;
    ondrel::Timer second;
    auto first = clock.singleShot(10ms, [&] {
        order.push_back(1);
        second = clock.singleShot(5ms, [&] { order.push_back(2); });
    });
    clock.advance(14ms);
    EXPECT_EQ(order, std::vector<int>{1});
    clock.advance(1ms);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

namespace {
QCoro::Task<int> delayedValue(ondrel::Clock& clock, std::chrono::milliseconds after, int value)
{
    co_await clock.delay(after);
    co_return value;
}

QCoro::Task<void> recordTimeout(ondrel::Clock& clock, std::chrono::milliseconds work,
                                std::chrono::milliseconds limit, std::optional<int>* out,
                                bool* done)
{
    *out = co_await ondrel::withTimeout(clock, delayedValue(clock, work, 7), limit);
    *done = true;
}
} // namespace

TEST(VirtualClock, DelayResumesCoroutineAfterAdvance)
{
    VirtualClock clock;
    bool done = false;
    auto task = [](ondrel::Clock& c, bool* flag) -> QCoro::Task<void> {
        co_await c.delay(60s);
        *flag = true;
    }(clock, &done);
    clock.advance(59s);
    EXPECT_FALSE(done);
    clock.advance(1s);
    EXPECT_TRUE(done);
}

TEST(VirtualClock, WithTimeoutGivesValueOrNothing)
{
    struct Case
    {
        std::chrono::milliseconds work, limit;
        std::optional<int> expected;
    };
    for (const Case& c : {Case{1s, 30s, 7}, Case{31s, 30s, std::nullopt}}) {
        VirtualClock clock;
        std::optional<int> out = -1;
        bool done = false;
        auto task = recordTimeout(clock, c.work, c.limit, &out, &done);
        clock.advance(60s);
        ASSERT_TRUE(done);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(clock.pendingTimers(), 0u);
    }
}

TEST(SystemClock, SingleShotFiresOnTheEventLoop)
{
    auto& clock = ondrel::Clock::system();
    bool fired = false;
    auto timer = clock.singleShot(1ms, [&] { fired = true; });
    EXPECT_FALSE(fired);
    EXPECT_TRUE(ondrel::testkit::waitUntil([&] { return fired; }));
    const auto before = clock.elapsed();
    EXPECT_GE(clock.elapsed(), before);
}

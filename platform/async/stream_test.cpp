#include "platform/async/clock.h"
#include "platform/async/stream.h"
#include "platform/testkit/test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using ondrel::testkit::drainEvents;
using ondrel::testkit::runTask;

namespace ondrel {
namespace {

// Records what one listener is given; "done" marks the completion in the same sequence so the
// tests see its position relative to the values.
template <typename T> struct Recorder
{
    std::vector<T> values;
    int done = 0;
    std::vector<std::string> events;

    Subscription listen(const Stream<T>& stream)
    {
        return stream.listen(
            [this](const T& value) {
                values.push_back(value);
                events.push_back("value");
            },
            [this] {
                ++done;
                events.push_back("done");
            });
    }
};

using Ints = std::vector<int>;

// ---- Subject ---------------------------------------------------------------------------------

TEST(Subject, DeliversQueuedAndInOrderToEveryListener)
{
    Subject<int> subject;
    Recorder<int> a;
    Recorder<int> b;
    auto subA = a.listen(subject.stream());
    auto subB = b.listen(subject.stream());

    subject.add(1);
    subject.add(2);
    subject.add(3);
    EXPECT_TRUE(a.values.empty()) << "delivery must not happen inside add()";

    drainEvents();
    EXPECT_EQ(a.values, (Ints{1, 2, 3}));
    EXPECT_EQ(b.values, (Ints{1, 2, 3}));
    EXPECT_EQ(a.done, 0);
}

TEST(Subject, ValueGoesToListenersPresentWhenAdded)
{
    Subject<int> subject;
    Recorder<int> early;
    Recorder<int> late;
    auto subEarly = early.listen(subject.stream());
    subject.add(1);
    auto subLate = late.listen(subject.stream()); // before 1 is delivered, after it was added
    subject.add(2);

    drainEvents();
    EXPECT_EQ(early.values, (Ints{1, 2}));
    EXPECT_EQ(late.values, (Ints{2}));
}

TEST(Subject, ListenerCancellingItselfDuringDeliveryGetsNothingMore)
{
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "subscription destroyed" : "subscription cancelled");
        Subject<int> subject;
        auto seen = std::make_shared<Ints>();
        Subscription sub;
        // The callback uses its own captured state after cancelling: the listener must stay
        // intact until its callback has returned.
        sub = subject.stream().listen([seen, &sub, destroy](const int& value) {
            if (destroy) {
                sub = Subscription();
            } else {
                sub.cancel();
            }
            seen->push_back(value);
        });
        subject.add(1);
        subject.add(2); // already queued for it when it cancels
        subject.add(3);

        drainEvents();
        EXPECT_EQ(*seen, (Ints{1}));
        EXPECT_EQ(seen.use_count(), 1) << "a cancelled listener lets go of its callback";
        EXPECT_FALSE(sub.isActive());
        EXPECT_FALSE(subject.hasListener());
    }
}

TEST(Subject, ListenerCancelledByAnotherInTheSameRoundGetsNothingMore)
{
    Subject<int> subject;
    Recorder<int> victim;
    Ints first;
    std::optional<Subscription> victimSub;
    auto subFirst = subject.stream().listen([&](const int& value) {
        first.push_back(value);
        victimSub.reset(); // the victim is next in this very round
    });
    victimSub = victim.listen(subject.stream());

    subject.add(1);
    subject.add(2);
    drainEvents();
    EXPECT_EQ(first, (Ints{1, 2}));
    EXPECT_TRUE(victim.values.empty());
    EXPECT_EQ(victim.done, 0);
}

TEST(Subject, CancelledSubscriptionDropsQueuedValuesAndCompletion)
{
    Subject<int> subject;
    Recorder<int> recorder;
    auto sub = recorder.listen(subject.stream());
    subject.add(1);
    subject.close();
    sub.cancel();

    drainEvents();
    EXPECT_TRUE(recorder.events.empty());
}

TEST(Subject, CloseCompletesOnceAfterPendingValuesAndIgnoresLaterAdds)
{
    Subject<int> subject;
    Recorder<int> recorder;
    auto sub = recorder.listen(subject.stream());
    subject.add(1);
    subject.close();
    subject.add(2);
    subject.close();
    EXPECT_TRUE(subject.isClosed());

    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"value", "done"}));
    EXPECT_FALSE(sub.isActive());

    Recorder<int> afterClose;
    auto late = afterClose.listen(subject.stream());
    EXPECT_EQ(afterClose.done, 0) << "completion is queued too";
    drainEvents();
    EXPECT_EQ(afterClose.events, (std::vector<std::string>{"done"}));
}

TEST(Subject, SourceDestroyedWithQueuedDeliveriesStillDeliversThenCompletes)
{
    auto subject = std::make_unique<Subject<int>>();
    auto behavior = std::make_unique<BehaviorSubject<int>>(5);
    Recorder<int> recorder;
    Recorder<int> behaviorRecorder;
    auto sub = recorder.listen(subject->stream());
    auto behaviorSub = behaviorRecorder.listen(behavior->stream());
    const Stream<int> kept = subject->stream();
    subject->add(1);
    subject->add(2);
    behavior->add(6);
    subject.reset();
    behavior.reset();

    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 2}));
    EXPECT_EQ(recorder.done, 1);
    EXPECT_EQ(behaviorRecorder.values, (Ints{5, 6}));
    EXPECT_EQ(behaviorRecorder.done, 1);

    Recorder<int> late; // a handle that outlived its source is a closed stream
    auto lateSub = late.listen(kept);
    drainEvents();
    EXPECT_EQ(late.events, (std::vector<std::string>{"done"}));
}

TEST(Subject, AddsFromAnotherThreadArriveOnTheOwningLoopInOrder)
{
    Subject<int> subject;
    Ints seen;
    std::vector<bool> onOwner;
    auto sub = subject.stream().listen([&](const int& value) {
        seen.push_back(value);
        onOwner.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            subject.add(i);
        }
    });
    worker.join();

    drainEvents();
    Ints expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(std::count(onOwner.begin(), onOwner.end(), false), 0);
}

TEST(Subscription, ReassigningCancelsThePreviousListener)
{
    Subject<int> subject;
    Recorder<int> first;
    Recorder<int> second;
    Subscription sub = first.listen(subject.stream());
    sub = second.listen(subject.stream());
    subject.add(1);
    drainEvents();
    EXPECT_TRUE(first.values.empty());
    EXPECT_EQ(second.values, (Ints{1}));
    EXPECT_TRUE(sub.isActive());
}

// ---- BehaviorSubject -------------------------------------------------------------------------

TEST(BehaviorSubject, ReplaysLatestValueFirstThenLaterValues)
{
    BehaviorSubject<int> subject(7);
    ASSERT_TRUE(subject.hasValue());
    Recorder<int> a;
    auto subA = a.listen(subject.stream());
    subject.add(8);
    EXPECT_EQ(subject.value(), 8) << "value() follows add() at once";
    drainEvents();
    EXPECT_EQ(a.values, (Ints{7, 8}));

    subject.add(9);
    subject.add(10);
    Recorder<int> b; // joins while 9 and 10 are queued: replay of 10 only
    auto subB = b.listen(subject.stream());
    subject.add(11);
    drainEvents();
    EXPECT_EQ(a.values, (Ints{7, 8, 9, 10, 11}));
    EXPECT_EQ(b.values, (Ints{10, 11}));
}

TEST(BehaviorSubject, WithoutValueReplaysNothingAndAfterCloseReplaysThenCompletes)
{
    BehaviorSubject<std::string> subject;
    EXPECT_FALSE(subject.hasValue());
    Recorder<std::string> before;
    auto subBefore = before.listen(subject.stream());
    drainEvents();
    EXPECT_TRUE(before.events.empty());

    subject.add("x");
    subject.close();
    subject.add("ignored");
    EXPECT_EQ(subject.value(), "x");
    Recorder<std::string> after;
    auto subAfter = after.listen(subject.stream());
    drainEvents();
    EXPECT_EQ(before.events, (std::vector<std::string>{"value", "done"}));
    EXPECT_EQ(after.values, (std::vector<std::string>{"x"}));
    EXPECT_EQ(after.events, (std::vector<std::string>{"value", "done"}));
}

// ---- StreamController ------------------------------------------------------------------------

TEST(StreamController, BuffersUntilItsListenerThenDeliversInOrder)
{
    StreamController<int> controller;
    controller.add(1);
    controller.add(2);
    controller.close();
    controller.add(3);
    drainEvents();

    Recorder<int> recorder;
    auto sub = recorder.listen(controller.stream());
    EXPECT_TRUE(recorder.values.empty());
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 2}));
    EXPECT_EQ(recorder.events.back(), "done");
    EXPECT_EQ(recorder.done, 1);
}

TEST(StreamController, SecondListenerOnlyCompletesAndFirstIsUnaffected)
{
    StreamController<int> controller;
    Recorder<int> first;
    Recorder<int> second;
    auto subFirst = first.listen(controller.stream());
    auto subSecond = second.listen(controller.stream().map([](int v) { return v; }));
    controller.add(1);
    drainEvents();
    EXPECT_EQ(first.values, (Ints{1}));
    EXPECT_TRUE(second.values.empty());
    EXPECT_EQ(second.done, 1);

    subFirst.cancel();
    EXPECT_FALSE(controller.hasListener());
    controller.add(2); // nobody to take it, and nothing kept for later
    Recorder<int> third;
    auto subThird = third.listen(controller.stream());
    drainEvents();
    EXPECT_EQ(first.values, (Ints{1}));
    EXPECT_TRUE(third.values.empty());
}

// ---- operators -------------------------------------------------------------------------------

TEST(StreamOperators, MapAndWhereListenUpstreamOnlyWhileListened)
{
    Subject<int> subject;
    const Stream<std::string> labels =
        subject.stream().where([](int v) { return v % 2 == 1; }).map([](int v) {
            return "#" + std::to_string(v);
        });
    EXPECT_FALSE(subject.hasListener()) << "operators subscribe lazily";

    Recorder<std::string> recorder;
    auto sub = recorder.listen(labels);
    EXPECT_TRUE(subject.hasListener());
    for (int v : {1, 2, 3, 4, 5}) {
        subject.add(v);
    }
    drainEvents();
    EXPECT_EQ(recorder.values, (std::vector<std::string>{"#1", "#3", "#5"}));

    sub.cancel();
    EXPECT_FALSE(subject.hasListener()) << "cancelling the listener cancels upstream";
    subject.close();
    drainEvents();
    EXPECT_EQ(recorder.done, 0);
}

TEST(StreamOperators, ChainedListenerDestroyedInsideItsCallbackStopsAtOnce)
{
    Subject<int> subject;
    Ints seen;
    std::optional<Subscription> sub;
    sub = subject.stream().map([](int v) { return v * 10; }).distinct().listen([&](const int& v) {
        seen.push_back(v);
        sub.reset();
    });
    subject.add(1);
    subject.add(2);
    drainEvents();
    EXPECT_EQ(seen, (Ints{10}));
    EXPECT_FALSE(subject.hasListener());
}

TEST(StreamOperators, DistinctDropsConsecutiveDuplicatesOnly)
{
    struct Case
    {
        Ints input;
        Ints expected;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{3, 3, 3}, {3}},
        {{1, 1, 2, 2, 1}, {1, 2, 1}},
        {{1, 2, 1, 2}, {1, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        Subject<int> subject;
        Recorder<int> recorder;
        auto sub = recorder.listen(subject.stream().distinct());
        for (int v : c.input) {
            subject.add(v);
        }
        subject.close();
        drainEvents();
        EXPECT_EQ(recorder.values, c.expected);
        EXPECT_EQ(recorder.done, 1);
    }
}

TEST(StreamOperators, TakeCompletesAfterCountAndReleasesUpstream)
{
    Subject<int> subject;
    Recorder<int> two;
    Recorder<int> none;
    auto subTwo = two.listen(subject.stream().take(2));
    auto subNone = none.listen(subject.stream().take(0));
    subject.add(1);
    subject.add(2);
    subject.add(3);
    drainEvents();
    EXPECT_EQ(two.values, (Ints{1, 2}));
    EXPECT_EQ(two.events.back(), "done");
    EXPECT_EQ(two.done, 1);
    EXPECT_EQ(none.events, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(subject.hasListener());
}

TEST(StreamOperators, MergeInterleavesInAddOrderAndCompletesAfterAll)
{
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder;
    auto sub = recorder.listen(merge<int>({a.stream(), b.stream()}));
    a.add(1);
    b.add(2);
    a.add(3);
    a.close();
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 2, 3}));
    EXPECT_EQ(recorder.done, 0);
    b.add(4);
    b.close();
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 2, 3, 4}));
    EXPECT_EQ(recorder.done, 1);

    Recorder<int> empty;
    auto subEmpty = empty.listen(merge<int>({}));
    drainEvents();
    EXPECT_EQ(empty.events, (std::vector<std::string>{"done"}));
}

TEST(StreamOperators, SwitchLatestFollowsOnlyTheNewestInnerStream)
{
    Subject<Stream<int>> outer;
    Subject<int> first;
    Subject<int> second;
    Recorder<int> recorder;
    auto sub = recorder.listen(switchLatest(outer.stream()));

    outer.add(first.stream());
    drainEvents();
    first.add(1);
    outer.add(second.stream());
    first.add(2); // queued behind the switch: dropped
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1}));
    second.add(3);
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 3}));
    EXPECT_FALSE(first.hasListener());

    first.add(4);
    outer.close();
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 3}));
    EXPECT_EQ(recorder.done, 0) << "the current inner stream is still open";
    second.add(5);
    second.close();
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{1, 3, 5}));
    EXPECT_EQ(recorder.done, 1);
}

TEST(StreamOperators, SwitchMapMapsThenSwitches)
{
    Subject<int> keys;
    BehaviorSubject<std::string> red("red");
    BehaviorSubject<std::string> blue("blue");
    Recorder<std::string> recorder;
    auto sub = recorder.listen(
        keys.stream().switchMap([&](int key) { return key == 0 ? red.stream() : blue.stream(); }));
    keys.add(0);
    drainEvents();
    keys.add(1);
    drainEvents();
    red.add("crimson");
    blue.add("navy");
    drainEvents();
    EXPECT_EQ(recorder.values, (std::vector<std::string>{"red", "blue", "navy"}));
}

TEST(StreamOperators, FirstYieldsTheFirstValueOrEmptyOnCompletion)
{
    Subject<int> subject;
    auto pending = subject.stream().first();
    EXPECT_TRUE(subject.hasListener());
    subject.add(4);
    subject.add(5);
    EXPECT_EQ(runTask(std::move(pending)), std::optional<int>(4));
    EXPECT_FALSE(subject.hasListener()) << "first() lets go of the stream once it has its value";

    BehaviorSubject<int> behavior(9);
    EXPECT_EQ(runTask(behavior.stream().first()), std::optional<int>(9));

    auto never = subject.stream().first();
    subject.close();
    EXPECT_EQ(runTask(std::move(never)), std::nullopt);
    EXPECT_EQ(runTask(Stream<int>().first()), std::nullopt);
}

// A value passes once the delay went by without a newer one.
TEST(StreamOperators, DebounceUnderVirtualClock)
{
    VirtualClock clock;
    Subject<int> subject;
    Recorder<int> recorder;
    auto sub = recorder.listen(subject.stream().debounce(clock, 100ms));

    subject.add(1);
    clock.advance(50ms);
    subject.add(2);
    clock.advance(99ms);
    EXPECT_TRUE(recorder.values.empty());
    clock.advance(1ms);
    EXPECT_EQ(recorder.values, (Ints{2}));

    subject.add(3);
    clock.advance(100ms);
    EXPECT_EQ(recorder.values, (Ints{2, 3}));

    subject.add(4); // pending when the source completes: passed on, then the completion
    subject.close();
    drainEvents();
    EXPECT_EQ(recorder.values, (Ints{2, 3, 4}));
    EXPECT_EQ(recorder.done, 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(StreamOperators, DebounceCancelledStopsItsTimer)
{
    VirtualClock clock;
    Subject<int> subject;
    Ints seen;
    std::optional<Subscription> sub;
    sub = subject.stream().debounce(clock, 10ms).listen([&](const int& v) {
        seen.push_back(v);
        sub.reset(); // from inside the timer's own callback
    });
    subject.add(1);
    clock.advance(10ms);
    EXPECT_EQ(seen, (Ints{1}));
    EXPECT_FALSE(subject.hasListener());

    Recorder<int> recorder;
    auto other = recorder.listen(subject.stream().debounce(clock, 10ms));
    subject.add(2);
    drainEvents();
    EXPECT_EQ(clock.pendingTimers(), 1u);
    other.cancel();
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(1s);
    EXPECT_TRUE(recorder.values.empty());
}

} // namespace
} // namespace ondrel

#include "domain/session/fetch_debouncer.h"
#include "domain/session/fixed_window_scheduler.h"
#include "domain/session/immediate_scheduler.h"
#include "domain/session/sliding_window_scheduler.h"
#include "platform/async/completer.h"
#include "platform/async/detached.h"
#include "platform/testkit/test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace ondrel;

namespace {

using Values = QHash<QString, int>;
using Debouncer = FetchDebouncer<QString, int>;

// A fetch that records each call with the virtual time it was made. It answers every key with its
// length at once, unless a test holds the answers back to settle them by hand.
struct FakeFetch
{
    struct Call
    {
        QList<QString> keys;
        std::chrono::milliseconds at;
        Completer<Result<Values>> answer;
    };
    VirtualClock* clock = nullptr;
    bool holdAnswers = false;
    QSet<QString> missing = {};
    std::vector<Call> calls = {};

    Debouncer::Fetch function()
    {
        return [this](QList<QString> keys) {
            Call call{
                keys, std::chrono::duration_cast<std::chrono::milliseconds>(clock->elapsed()), {}};
            if (!holdAnswers) {
                Values values;
                for (const QString& key : keys) {
                    if (!missing.contains(key)) {
                        values.insert(key, int(key.size()));
                    }
                }
                call.answer.complete(values);
            }
            calls.push_back(call);
            return call.answer.future();
        };
    }
};

// Keeps a request's result once it arrives: outer optional = settled, inner = the value.
template <class T>
QCoro::Task<void> storeInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    *out = co_await std::move(task);
}

template <class T> std::shared_ptr<std::optional<T>> capture(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    runDetached(storeInto<T>(std::move(task), out), QStringLiteral("test capture"));
    return out;
}

using Captured = std::shared_ptr<std::optional<std::optional<int>>>;
// Settled, without a value.
const std::optional<std::optional<int>> kSettledEmpty{std::in_place};

class FetchDebouncerTest : public ::testing::Test
{
protected:
    VirtualClock clock;
    FakeFetch fake{.clock = &clock};
    int errors = 0;

    std::unique_ptr<Debouncer> make(std::unique_ptr<BatchScheduler> scheduler,
                                    Debouncer::Group group = {})
    {
        return std::make_unique<Debouncer>(Debouncer::Options{
            .fetch = fake.function(),
            .scheduler = std::move(scheduler),
            .group = std::move(group),
            .onError = [this](const OndrelError&) { ++errors; },
        });
    }
    std::unique_ptr<Debouncer> makeFixed()
    {
        return make(std::make_unique<FixedWindowScheduler>(clock, 50ms));
    }
};

enum class SchedulerKind { fixed50, sliding500, immediate };

struct WindowCase
{
    const char* name;
    SchedulerKind kind;
    // (virtual time of the request, key)
    std::vector<std::pair<std::chrono::milliseconds, QString>> requests;
    // (virtual time of the fetch, its keys)
    std::vector<std::pair<std::chrono::milliseconds, QList<QString>>> batches;
};

class SchedulerWindows : public FetchDebouncerTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(SchedulerWindows, BatchesTheRequestsOfOneWindow)
{
    const WindowCase& c = GetParam();
    std::unique_ptr<BatchScheduler> scheduler;
    switch (c.kind) {
    case SchedulerKind::fixed50:
        scheduler = std::make_unique<FixedWindowScheduler>(clock, 50ms);
        break;
    case SchedulerKind::sliding500:
        scheduler = std::make_unique<SlidingWindowScheduler>(clock, 500ms);
        break;
    case SchedulerKind::immediate:
        scheduler = std::make_unique<ImmediateScheduler>();
        break;
    }
    auto debouncer = make(std::move(scheduler));
    std::vector<Captured> results;
    for (const auto& [at, key] : c.requests) {
        // Requests of one instant are made in one turn of the loop.
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed());
        if (at > now) {
            clock.advance(at - now);
        }
        results.push_back(capture(debouncer->request(key)));
    }
    clock.advance(5s);

    ASSERT_EQ(fake.calls.size(), c.batches.size());
    for (std::size_t i = 0; i < c.batches.size(); ++i) {
        EXPECT_EQ(fake.calls[i].at, c.batches[i].first) << "batch " << i;
        EXPECT_EQ(fake.calls[i].keys, c.batches[i].second) << "batch " << i;
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i]->has_value()) << "request " << i << " never settled";
        EXPECT_EQ(**results[i], int(c.requests[i].second.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FetchDebouncer, SchedulerWindows,
    ::testing::Values(
        // A fixed window is not extended by later requests; a request after it opens the next.
        WindowCase{"fixed",
                   SchedulerKind::fixed50,
                   {{0ms, "a"}, {40ms, "bb"}, {60ms, "ccc"}},
                   {{50ms, {"a", "bb"}}, {110ms, {"ccc"}}}},
        // A sliding window is pushed back by every request of a burst.
        WindowCase{"sliding",
                   SchedulerKind::sliding500,
                   {{0ms, "a"}, {400ms, "bb"}, {800ms, "ccc"}},
                   {{1300ms, {"a", "bb", "ccc"}}}},
        // The immediate scheduler batches what one turn of the loop asked for.
        WindowCase{"immediate",
                   SchedulerKind::immediate,
                   {{0ms, "a"}, {0ms, "bb"}, {10ms, "ccc"}},
                   {{0ms, {"a", "bb"}}, {10ms, {"ccc"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchDebouncerTest, EqualRequestsShareOneFetchAndOneValue)
{
    auto debouncer = makeFixed();
    std::vector<Captured> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(capture(debouncer->request("same")));
    }
    clock.advance(50ms);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].keys, QList<QString>{"same"});
    for (const Captured& result : results) {
        EXPECT_EQ(*result, std::optional<int>(4));
    }
}

TEST_F(FetchDebouncerTest, RequestForAKeyInFlightJoinsItsResult)
{
    fake.holdAnswers = true;
    auto debouncer = makeFixed();
    Captured first = capture(debouncer->request("a"));
    clock.advance(50ms);
    ASSERT_EQ(fake.calls.size(), 1u);

    Captured joined = capture(debouncer->request("a"));
    debouncer->prefetch("a");
    clock.advance(200ms);
    EXPECT_EQ(fake.calls.size(), 1u) << "a key in flight is not fetched again";
    EXPECT_FALSE(first->has_value());

    fake.calls[0].answer.complete(Values{{"a", 42}});
    clock.advance(0ms);
    EXPECT_EQ(*first, std::optional<int>(42));
    EXPECT_EQ(*joined, std::optional<int>(42));

    // Settled keys leave the router: the next request is a new cycle with a new fetch.
    Captured again = capture(debouncer->request("a"));
    clock.advance(50ms);
    EXPECT_EQ(fake.calls.size(), 2u);
}

TEST_F(FetchDebouncerTest, KeyMissingFromTheAnswerCompletesWithNoValue)
{
    fake.missing = {"gone"};
    auto debouncer = makeFixed();
    Captured present = capture(debouncer->request("here"));
    Captured absent = capture(debouncer->request("gone"));
    clock.advance(50ms);
    EXPECT_EQ(*present, std::optional<int>(4));
    ASSERT_TRUE(absent->has_value());
    EXPECT_EQ(**absent, std::nullopt);
    EXPECT_EQ(errors, 0);
}

TEST_F(FetchDebouncerTest, GroupsRespectTheBatchSizeAndOneFailedGroupLosesNoOther)
{
    fake.holdAnswers = true;
    auto debouncer =
        make(std::make_unique<FixedWindowScheduler>(clock, 50ms), [](const QList<QString>& keys) {
            QList<QList<QString>> groups;
            for (qsizetype i = 0; i < keys.size(); i += 2) {
                groups.append(keys.mid(i, 2));
            }
            return groups;
        });
    std::vector<Captured> results;
    for (const char* key : {"k1", "k2", "k3", "k4", "k5"}) {
        results.push_back(capture(debouncer->request(key)));
    }
    clock.advance(50ms);
    ASSERT_EQ(fake.calls.size(), 3u) << "groups are fetched concurrently, each on its own";
    EXPECT_EQ(fake.calls[0].keys, (QList<QString>{"k1", "k2"}));
    EXPECT_EQ(fake.calls[1].keys, (QList<QString>{"k3", "k4"}));
    EXPECT_EQ(fake.calls[2].keys, (QList<QString>{"k5"}));

    // The middle group fails; the groups around it still deliver, even the one answering later.
    fake.calls[2].answer.complete(Values{{"k5", 5}});
    fake.calls[1].answer.complete(failure(OndrelError{.message = QStringLiteral("boom")}));
    fake.calls[0].answer.complete(Values{{"k1", 1}, {"k2", 2}});
    clock.advance(0ms);

    const std::vector<std::optional<int>> expected{1, 2, std::nullopt, std::nullopt, 5};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(results[i]->has_value()) << "k" << i + 1 << " never settled";
        EXPECT_EQ(**results[i], expected[i]) << "k" << i + 1;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(FetchDebouncerTest, ThrowingFetchIsReportedOnceAndSettlesItsKeysEmpty)
{
    auto debouncer = std::make_unique<Debouncer>(Debouncer::Options{
        .fetch = [](QList<QString>) -> QCoro::Task<Result<Values>> {
            throw std::runtime_error("socket closed");
        },
        .scheduler = std::make_unique<ImmediateScheduler>(),
        .onError =
            [this](const OndrelError& error) {
                ++errors;
                EXPECT_EQ(error.type, OndrelErrorType::unknown);
            },
    });
    Captured a = capture(debouncer->request("a"));
    Captured b = capture(debouncer->request("b"));
    clock.advance(0ms);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(*a, kSettledEmpty);
    EXPECT_EQ(*b, kSettledEmpty);
}

TEST_F(FetchDebouncerTest, DisposeSettlesEveryKeyEmptyAndFetchesNothing)
{
    fake.holdAnswers = true;
    auto debouncer = makeFixed();
    Captured inFlight = capture(debouncer->request("x"));
    clock.advance(50ms);
    Captured pending = capture(debouncer->request("y"));

    debouncer->dispose();
    clock.advance(1s);
    EXPECT_EQ(fake.calls.size(), 1u) << "the pending key is never fetched";
    EXPECT_EQ(*pending, kSettledEmpty);
    EXPECT_EQ(*inFlight, kSettledEmpty);

    // A request after dispose starts a new cycle; the old batch answering late settles nothing.
    Captured fresh = capture(debouncer->request("x"));
    fake.calls[0].answer.complete(Values{{"x", 99}});
    clock.advance(0ms);
    EXPECT_FALSE(fresh->has_value());
    clock.advance(50ms);
    ASSERT_EQ(fake.calls.size(), 2u);
    fake.calls[1].answer.complete(Values{{"x", 7}});
    clock.advance(0ms);
    EXPECT_EQ(*fresh, std::optional<int>(7));
}

TEST_F(FetchDebouncerTest, DestroyingTheDebouncerSettlesItsWaiters)
{
    fake.holdAnswers = true;
    Captured waiting;
    {
        auto debouncer = makeFixed();
        waiting = capture(debouncer->request("x"));
        clock.advance(50ms);
    }
    // The fetch still in flight answers into a state nobody holds any more.
    fake.calls[0].answer.complete(Values{{"x", 1}});
    clock.advance(0ms);
    EXPECT_EQ(*waiting, kSettledEmpty);
}

TEST(ImmediateScheduler, CancelDropsAQueuedFlush)
{
    ImmediateScheduler scheduler;
    int flushes = 0;
    scheduler.onRequest([&] { ++flushes; });
    scheduler.cancel();
    testkit::drainEvents();
    EXPECT_EQ(flushes, 0);
    scheduler.onRequest([&] { ++flushes; });
    scheduler.onRequest([&] { ++flushes; });
    testkit::drainEvents();
    EXPECT_EQ(flushes, 1);
}

} // namespace

#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_cubit.h"
#include "domain/core/open_cubit_provider.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <mutex>

namespace ondrel {
namespace {

struct CounterState
{
    int value = 0;
    bool operator==(const CounterState&) const = default;
};

class CounterCubit : public OndrelCubit<CounterState>
{
public:
    CounterCubit() : OndrelCubit(CounterState{}) {}
    void set(int value) { emitState(CounterState{.value = value}); }
};

class OtherCubit : public OndrelCubit<CounterState>
{
public:
    OtherCubit() : OndrelCubit(CounterState{}) {}
};

// Records every line any logger of the process is asked to write.
class RecordingLogger final : public OndrelLogger
{
public:
    void d(const QString& m, const DebugDetails&) override { add(m); }
    void i(const QString& m) override { add(m); }
    void w(const QString& m, const WarningDetails&) override { add(m); }
    void e(const QString& m, const ErrorDetails&) override { add(m); }
    QStringList lines() const
    {
        std::lock_guard lock(mutex);
        return recorded;
    }

private:
    void add(const QString& m)
    {
        std::lock_guard lock(mutex);
        recorded << m;
    }
    mutable std::mutex mutex;
    QStringList recorded;
};

class OndrelCubitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoggerFactory::setFactory([this](const QString&) { return logger; });
    }
    void TearDown() override
    {
        OndrelCubitBase::setSubscriptionCountTrackingEnabled(false);
        testkit::drainEvents();
        LoggerFactory::setFactory({});
    }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    Subject<int> source;
};

TEST_F(OndrelCubitTest, EmitAfterCloseChangesNothingAndLogsNothing)
{
    CounterCubit cubit;
    QList<int> seen;
    bool done = false;
    Subscription listening = cubit.stream().listen([&](const CounterState& s) { seen << s.value; },
                                                   [&] { done = true; });
    cubit.set(1);
    testkit::drainEvents();
    cubit.close();
    cubit.set(2);
    testkit::drainEvents();

    EXPECT_EQ(cubit.state().value, 1);
    EXPECT_EQ(seen, (QList<int>{0, 1}));
    EXPECT_TRUE(done);
    EXPECT_TRUE(logger->lines().isEmpty());
    cubit.close(); // a second close is harmless
}

TEST_F(OndrelCubitTest, EqualStateIsNotPublishedAgain)
{
    CounterCubit cubit;
    QList<int> seen;
    Subscription listening = cubit.stream().listen([&](const CounterState& s) { seen << s.value; });
    cubit.set(0);
    cubit.set(3);
    cubit.set(3);
    testkit::drainEvents();
    EXPECT_EQ(seen, (QList<int>{0, 3}));
}

TEST_F(OndrelCubitTest, CloseCancelsHeldSubscriptionsAndKeyedReplaceCancelsTheOld)
{
    CounterCubit cubit;
    QList<QString> heard;
    cubit.safeSubscribe(
        source.stream().listen([&](int v) { heard << QStringLiteral("plain%1").arg(v); }));
    cubit.internalSafeSubscribe(
        source.stream().listen([&](int v) { heard << QStringLiteral("old%1").arg(v); }),
        QStringLiteral("feed"));
    cubit.internalSafeSubscribe(
        source.stream().listen([&](int v) { heard << QStringLiteral("new%1").arg(v); }),
        QStringLiteral("feed"));
    source.add(1);
    testkit::drainEvents();
    EXPECT_EQ(heard, (QList<QString>{QStringLiteral("plain1"), QStringLiteral("new1")}));

    cubit.cancelInternalSubscription(QStringLiteral("feed"));
    source.add(2);
    testkit::drainEvents();
    EXPECT_EQ(heard.last(), QStringLiteral("plain2"));

    cubit.close();
    source.add(3);
    testkit::drainEvents();
    EXPECT_EQ(heard.size(), 3);
    EXPECT_FALSE(source.hasListener());
}

TEST_F(OndrelCubitTest, SafeUnsubscribeKeepsTheControllerRunning)
{
    CounterCubit cubit;
    int heard = 0;
    cubit.safeSubscribe(source.stream().listen([&](int) { ++heard; }));
    cubit.safeUnsubscribe();
    cubit.safeSubscribe(source.stream().listen([&](int) { heard += 10; }));
    source.add(1);
    testkit::drainEvents();
    EXPECT_EQ(heard, 10);
    cubit.set(5);
    EXPECT_EQ(cubit.state().value, 5);
}

TEST_F(OndrelCubitTest, OpenCountFallsOnlyWhenClosed)
{
    const OndrelCubitProvider provider;
    const int before = provider.openCubitCount();
    auto first = std::make_unique<CounterCubit>();
    auto second = std::make_unique<CounterCubit>();
    EXPECT_EQ(provider.openCubitCount(), before + 2);
    first->set(4);
    EXPECT_EQ(provider.openCubitCount(), before + 2);
    first->close();
    EXPECT_EQ(provider.openCubitCount(), before + 1);
    first.reset(); // destroying a closed controller does not count again
    EXPECT_EQ(provider.openCubitCount(), before + 1);
    second.reset(); // destroying an open one closes it
    EXPECT_EQ(provider.openCubitCount(), before);
}

TEST_F(OndrelCubitTest, LifetimeEndsAtCloseOrDestruction)
{
    auto closed = std::make_unique<CounterCubit>();
    auto destroyed = std::make_unique<CounterCubit>();
    const LifeToken closedToken = closed->lifetime().token();
    const LifeToken destroyedToken = destroyed->lifetime().token();
    EXPECT_TRUE(closedToken.isAlive());
    closed->close();
    EXPECT_FALSE(closedToken.isAlive());
    EXPECT_FALSE(closed->lifetime().token().isAlive()); // a token taken after close is dead too
    EXPECT_TRUE(destroyedToken.isAlive());
    destroyed.reset();
    EXPECT_FALSE(destroyedToken.isAlive());
}

TEST_F(OndrelCubitTest, TrackedSubscriptionCountsByClass)
{
    const QString counter = QStringLiteral("ondrel::(anonymous namespace)::CounterCubit");
    const QString other = QStringLiteral("ondrel::(anonymous namespace)::OtherCubit");

    CounterCubit early;
    early.safeSubscribe(source.stream().listen([](int) {}));
    early.internalSafeSubscribe(source.stream().listen([](int) {}), QStringLiteral("k"));

    // Switching on counts what is already held.
    OndrelCubitBase::setSubscriptionCountTrackingEnabled(true);
    testkit::drainEvents();
    EXPECT_EQ(OndrelCubitBase::subscriptionCounts().value(counter), 2);

    auto cubit = std::make_unique<CounterCubit>();
    OtherCubit unrelated;
    cubit->safeSubscribe(source.stream().listen([](int) {}));
    cubit->safeSubscribe(source.stream().listen([](int) {}));
    cubit->internalSafeSubscribe(source.stream().listen([](int) {}), QStringLiteral("key"));
    cubit->internalSafeSubscribe(source.stream().listen([](int) {}), QStringLiteral("key"));
    unrelated.safeSubscribe(source.stream().listen([](int) {}));
    testkit::drainEvents();
    EXPECT_EQ(OndrelCubitBase::subscriptionCounts().value(counter), 5);
    EXPECT_EQ(OndrelCubitBase::subscriptionCounts().value(other), 1);

    early.close();
    cubit->close();
    testkit::drainEvents();
    EXPECT_FALSE(OndrelCubitBase::subscriptionCounts().contains(counter));
    EXPECT_EQ(OndrelCubitBase::subscriptionCounts().value(other), 1);

    // A keyed cancel lowers the entry and leaves it even at 0.
    unrelated.internalSafeSubscribe(source.stream().listen([](int) {}), QStringLiteral("x"));
    unrelated.cancelInternalSubscription(QStringLiteral("x"));
    unrelated.cancelInternalSubscription(QStringLiteral("x"));
    testkit::drainEvents();
    EXPECT_EQ(OndrelCubitBase::subscriptionCounts().value(other), 1);

    OndrelCubitBase::setSubscriptionCountTrackingEnabled(false);
    testkit::drainEvents();
    EXPECT_TRUE(OndrelCubitBase::subscriptionCounts().isEmpty());
}

TEST_F(OndrelCubitTest, PublicationsAreCoalescedPerLoopTurn)
{
    QList<QMap<QString, int>> published;
    Subscription watching = OndrelCubitBase::watchSubscriptionCounts().listen(
        [&](const QMap<QString, int>& counts) { published << counts; });
    testkit::drainEvents();
    published.clear();

    OndrelCubitBase::setSubscriptionCountTrackingEnabled(true);
    CounterCubit cubit;
    for (int i = 0; i < 5; ++i) {
        cubit.safeSubscribe(source.stream().listen([](int) {}));
    }
    testkit::drainEvents();
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(
        published.first().value(QStringLiteral("ondrel::(anonymous namespace)::CounterCubit")), 5);
}

} // namespace
} // namespace ondrel

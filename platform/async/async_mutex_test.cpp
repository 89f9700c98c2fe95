#include "platform/async/async_mutex.h"
#include "platform/async/completer.h"
#include "platform/testkit/test_support.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace ondrel {
namespace {

using testkit::drainEvents;
using testkit::runTask;

// Holds the lock across a suspension, as real critical sections (a read, then a write) do.
QCoro::Task<void> contender(AsyncMutex* mutex, QString name, QCoro::Task<void> gate,
                            std::vector<QString>* log)
{
    auto lock = co_await mutex->lock();
    log->push_back(name + QStringLiteral("+"));
    co_await gate;
    log->push_back(name + QStringLiteral("-"));
}

TEST(AsyncMutexTest, ContendersGetTheLockOneAtATimeInArrivalOrder)
{
    AsyncMutex mutex;
    std::vector<QString> log;
    Completer<void> gate;

    auto holder = runTask(mutex.lock());
    auto a = contender(&mutex, QStringLiteral("a"), gate.future(), &log);
    auto b = contender(&mutex, QStringLiteral("b"), gate.future(), &log);
    auto c = contender(&mutex, QStringLiteral("c"), gate.future(), &log);
    drainEvents();
    EXPECT_TRUE(log.empty());

    holder.unlock();
    // Handed to the first waiter, which resumes from the loop: nobody can barge in meanwhile.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(mutex.isLocked());
    EXPECT_FALSE(mutex.tryLock().has_value());

    drainEvents();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a+")}));

    gate.complete();
    drainEvents();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a+"), QStringLiteral("a-"),
                                         QStringLiteral("b+"), QStringLiteral("b-"),
                                         QStringLiteral("c+"), QStringLiteral("c-")}));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutexTest, DestroyingOrMovingTheLockReleasesExactlyOnce)
{
    AsyncMutex mutex;
    {
        auto lock = runTask(mutex.lock());
        EXPECT_TRUE(lock.ownsLock());
        EXPECT_TRUE(mutex.isLocked());
        AsyncMutex::Lock moved = std::move(lock);
        EXPECT_FALSE(lock.ownsLock());
        lock.unlock(); // holds nothing: must not release the moved lock
        EXPECT_TRUE(mutex.isLocked());
    }
    EXPECT_FALSE(mutex.isLocked());

    auto first = mutex.tryLock();
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(mutex.tryLock().has_value());
    first.reset();
    EXPECT_TRUE(mutex.tryLock().has_value());
}

TEST(AsyncMutexTest, LockReleasedAfterTheMutexIsGoneStillWakesTheNextWaiter)
{
    std::vector<QString> log;
    Completer<void> gate;
    gate.complete();
    auto mutex = std::make_unique<AsyncMutex>();
    auto holder = runTask(mutex->lock());
    auto waiter = contender(mutex.get(), QStringLiteral("late"), gate.future(), &log);
    mutex.reset();
    holder.unlock();
    drainEvents();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("late+"), QStringLiteral("late-")}));
}

} // namespace
} // namespace ondrel

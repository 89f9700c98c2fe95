#include "platform/async/run_blocking.h"
#include "platform/testkit/test_support.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace ondrel {
namespace {

using testkit::runTask;

struct Threads
{
    QThread* worker = nullptr;
    QThread* resumedOn = nullptr;
    int value = 0;
};

QCoro::Task<Threads> probeThreads()
{
    Threads seen;
    seen.value = co_await runBlocking([&seen] {
        seen.worker = QThread::currentThread();
        return 42;
    });
    seen.resumedOn = QThread::currentThread();
    co_return seen;
}

TEST(RunBlockingTest, RunsOnAWorkerAndResumesOnTheLoopThreadWithTheValue)
{
    const Threads seen = runTask(probeThreads());
    EXPECT_EQ(seen.value, 42);
    ASSERT_NE(seen.worker, nullptr);
    EXPECT_NE(seen.worker, QThread::currentThread());
    EXPECT_EQ(seen.resumedOn, QThread::currentThread());
}

QCoro::Task<QString> failureText()
{
    try {
        co_await runBlocking([]() -> int { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
        co_return QString::fromUtf8(e.what()) + QStringLiteral(" on loop thread: ") +
            (QThread::currentThread() == qApp->thread() ? QStringLiteral("yes")
                                                        : QStringLiteral("no"));
    }
    co_return QStringLiteral("no failure");
}

TEST(RunBlockingTest, ExceptionIsRethrownInTheCoroutineOnTheLoopThread)
{
    EXPECT_EQ(runTask(failureText()), QStringLiteral("disk full on loop thread: yes"));
}

QCoro::Task<int> moveOnlyAndVoid(std::atomic<int>* sideEffect)
{
    co_await runBlocking([sideEffect] { sideEffect->store(1); });
    // Bound to a name first: see the note on lambdas in co_await in run_blocking.h.
    auto owned = std::make_unique<int>(9);
    auto giveBack = runBlocking([owned = std::move(owned)]() mutable { return std::move(owned); });
    std::unique_ptr<int> back = co_await giveBack;
    co_return *back;
}

TEST(RunBlockingTest, VoidFunctionsAndMoveOnlyFunctionsAndResults)
{
    std::atomic<int> sideEffect = 0;
    EXPECT_EQ(runTask(moveOnlyAndVoid(&sideEffect)), 9);
    EXPECT_EQ(sideEffect.load(), 1);
}

QCoro::Task<void> waitForRelease(std::shared_ptr<std::atomic<bool>> release, bool* done)
{
    auto blocked = runBlocking([release] {
        while (!release->load()) {
            QThread::yieldCurrentThread();
        }
    });
    co_await blocked;
    *done = true;
}

TEST(RunBlockingTest, TheLoopKeepsRunningWhileTheWorkerBlocks)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    bool done = false;
    auto task = waitForRelease(release, &done);
    // Back here while the worker is still stuck: the caller was not blocked.
    testkit::drainEvents();
    EXPECT_FALSE(done);
    release->store(true);
    EXPECT_TRUE(testkit::waitUntil([&] { return done; }));
}

} // namespace
} // namespace ondrel

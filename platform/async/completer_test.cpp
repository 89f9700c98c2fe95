#include "platform/async/completer.h"
#include "platform/testkit/test_support.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ondrel {
namespace {

using testkit::drainEvents;
using testkit::runTask;

QCoro::Task<void> record(QCoro::Task<QString> future, QString who, std::vector<QString>* log)
{
    const QString value = co_await future;
    log->push_back(who + QStringLiteral("=") + value);
}

TEST(CompleterTest, EveryWaiterGetsTheValueFromTheLoopInTheOrderTheyWaited)
{
    std::vector<QString> log;
    auto completer = std::make_unique<Completer<QString>>();
    auto first = record(completer->future(), QStringLiteral("a"), &log);
    auto second = record(completer->future(), QStringLiteral("b"), &log);
    auto third = record(completer->future(), QStringLiteral("c"), &log);
    drainEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(completer->isCompleted());

    EXPECT_TRUE(completer->complete(QStringLiteral("ready")));
    // Nobody runs inside complete(); and the result outlives the completer.
    EXPECT_TRUE(log.empty());
    completer.reset();

    drainEvents();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("a=ready"), QStringLiteral("b=ready"),
                                         QStringLiteral("c=ready")}));
    EXPECT_TRUE(first.isReady() && second.isReady() && third.isReady());
}

TEST(CompleterTest, SecondCompletionIsIgnoredAndLateWaitersGetTheFirstValue)
{
    Completer<int> completer;
    EXPECT_TRUE(completer.complete(1));
    EXPECT_FALSE(completer.complete(2));
    EXPECT_FALSE(completer.completeError(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_TRUE(completer.isCompleted());
    EXPECT_EQ(runTask(completer.future()), 1);
    EXPECT_EQ(runTask(completer.future()), 1);
}

QCoro::Task<QString> failureOf(QCoro::Task<int> future)
{
    try {
        co_await future;
    } catch (const std::runtime_error& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QStringLiteral("no failure");
}

TEST(CompleterTest, ErrorIsRethrownInEveryWaiter)
{
    Completer<int> completer;
    auto early = failureOf(completer.future());
    completer.completeError(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_FALSE(completer.complete(5));
    EXPECT_EQ(runTask(std::move(early)), QStringLiteral("offline"));
    EXPECT_EQ(runTask(failureOf(completer.future())), QStringLiteral("offline"));
}

QCoro::Task<void> signalDone(QCoro::Task<void> future, int* count)
{
    co_await future;
    ++*count;
}

TEST(CompleterTest, VoidCompleterWakesItsWaiters)
{
    Completer<void> completer;
    int count = 0;
    auto a = signalDone(completer.future(), &count);
    auto b = signalDone(completer.future(), &count);
    EXPECT_TRUE(completer.complete());
    EXPECT_FALSE(completer.complete());
    EXPECT_EQ(count, 0);
    drainEvents();
    EXPECT_EQ(count, 2);
}

QCoro::Task<QThread*> threadAfter(QCoro::Task<int> future)
{
    co_await future;
    co_return QThread::currentThread();
}

TEST(CompleterTest, CompletedFromAWorkerTheWaiterResumesOnItsOwnLoop)
{
    Completer<int> completer;
    auto waiter = threadAfter(completer.future());
    std::thread worker([completer]() mutable { completer.complete(7); });
    worker.join();
    EXPECT_EQ(runTask(std::move(waiter)), QThread::currentThread());
}

QCoro::Task<void> noteThreadAfter(QCoro::Task<int> future, std::atomic<QThread*>* seen)
{
    co_await future;
    seen->store(QThread::currentThread());
}

TEST(CompleterTest, WaiterOnAnotherThreadsLoopResumesThere)
{
    Completer<int> completer;
    std::atomic<QThread*> seen = nullptr;
    QThread thread;
    thread.start();
    QObject onThread;
    onThread.moveToThread(&thread);
    std::atomic<bool> waiting = false;
    QMetaObject::invokeMethod(&onThread, [&] {
        noteThreadAfter(completer.future(), &seen);
        waiting = true;
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return waiting.load(); }));

    completer.complete(3);
    EXPECT_TRUE(testkit::waitUntil([&] { return seen.load() != nullptr; }));
    EXPECT_EQ(seen.load(), &thread);
    thread.quit();
    thread.wait();
}

} // namespace
} // namespace ondrel

#include "api/testing/http_stack_fixture.h"
#include "data/messages/send_queue/client_message_ids.h"
#include "data/messages/send_queue/send_queue_job.h"
#include "platform/async/virtual_clock_fixture.h"

#include <QSet>
#include <QUuid>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using testing::RecordingLogger;

// A job whose runs wait until the test releases them.
struct HeldJob
{
    HeldJob()
    {
        job = std::make_shared<SendQueueJob>(
            QStringLiteral("start"), [this] { return body(); }, log, [this] { ++activity; });
    }
    QCoro::Task<VoidResult> body()
    {
        ++runs;
        Completer<void> gate;
        gates.push_back(gate);
        co_await gate.future();
        if (fail) {
            co_return OndrelError{.message = QStringLiteral("store closed")};
        }
        co_return std::nullopt;
    }
    void releaseRun(std::size_t index)
    {
        gates.at(index).complete();
        testkit::settle(clock);
    }

    VirtualClock clock;
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<SendQueueJob> job;
    std::vector<Completer<void>> gates;
    int runs = 0;
    int activity = 0;
    bool fail = false;
};

TEST(SendQueueJobTest, ThreeKicksDuringARunStartOneRerunThatAnswersAllThree)
{
    HeldJob held;
    Completer<void> first = held.job->kick();
    testkit::settle(held.clock);
    ASSERT_EQ(held.runs, 1);
    EXPECT_TRUE(held.job->isBusy());

    std::vector<Completer<void>> during{held.job->kick(), held.job->kick(), held.job->kick()};
    testkit::settle(held.clock);
    EXPECT_EQ(held.runs, 1);

    held.releaseRun(0);
    EXPECT_TRUE(first.isCompleted());
    EXPECT_EQ(held.runs, 2);
    for (const Completer<void>& kick : during) {
        EXPECT_FALSE(kick.isCompleted());
    }

    held.releaseRun(1);
    for (const Completer<void>& kick : during) {
        EXPECT_TRUE(kick.isCompleted());
    }
    EXPECT_EQ(held.runs, 2);
    EXPECT_FALSE(held.job->isBusy());
}

TEST(SendQueueJobTest, AFailingRunIsLoggedOnceWithItsRoleAndTheJobRunsAgain)
{
    HeldJob held;
    held.fail = true;
    Completer<void> first = held.job->kick();
    testkit::settle(held.clock);
    held.releaseRun(0);
    EXPECT_TRUE(first.isCompleted()); // a kick's handle never fails
    ASSERT_EQ(held.log->count('e', QStringLiteral("Send queue round failed")), 1);
    EXPECT_EQ(held.log->records.back().context,
              (LogContext{{QStringLiteral("role"), QStringLiteral("start")}}));
    EXPECT_FALSE(held.job->isBusy());
    EXPECT_EQ(held.activity, 2); // started, then idle

    held.fail = false;
    Completer<void> again = held.job->kick();
    testkit::settle(held.clock);
    held.releaseRun(1);
    EXPECT_TRUE(again.isCompleted());
    EXPECT_EQ(held.runs, 2);
    EXPECT_EQ(held.log->count('e', QStringLiteral("Send queue round failed")), 1);
}

TEST(ClientMessageIdsTest, VersionOneIdsCarryTheClockAndNeverRepeat)
{
    VirtualClock clock;
    ClientMessageIds ids(clock, [] { return quint64(0x1234'5678'9ABC'DEF0ULL); });
    QSet<QString> seen;
    QString previous;
    for (int i = 0; i < 3; ++i) {
        const QString id = ids.next(); // the same instant each time
        const QUuid uuid(id);
        EXPECT_EQ(uuid.version(), QUuid::Time) << id.toStdString();
        EXPECT_EQ(uuid.variant(), QUuid::DCE);
        EXPECT_EQ(id, id.toLower());
        EXPECT_FALSE(seen.contains(id));
        seen.insert(id);
        previous = id;
    }
    // The time fields hold the clock's time in 100 ns steps since 1582-10-15.
    const QUuid uuid(ids.next());
    const quint64 ticks =
        (quint64(uuid.data3 & 0x0FFF) << 48) | (quint64(uuid.data2) << 32) | uuid.data1;
    const quint64 expected =
        quint64(clock.now().time_since_epoch().count()) * 10 + 0x01B21DD213814000ULL;
    EXPECT_EQ(ticks, expected + 3);
}

} // namespace
} // namespace ondrel

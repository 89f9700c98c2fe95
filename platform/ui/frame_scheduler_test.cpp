#include "platform/ui/frame_scheduler.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

// Writes each paint into the shared log, so the test sees what ran before what.
class LoggingPainter : public QWidget
{
public:
    LoggingPainter(QWidget* parent, QStringList& log) : QWidget(parent), m_log(log)
    {
        resize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::red);
        m_log << QStringLiteral("paint");
    }

private:
    QStringList& m_log;
};

// One pass over the events posted so far; what they post waits for the next pass.
void oneLoopTurn()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

class FrameSchedulerTest : public ::testing::Test
{
protected:
    UiHarness harness;
    QStringList log;
};

TEST_F(FrameSchedulerTest, RunsOnceAfterTheNextPaintOfItsWindow)
{
    auto* painter = new LoggingPainter(harness.root(), log);
    painter->show();
    harness.pumpFrames();
    log.clear();

    harness.frames().addPostFrameCallback(painter, [&] { log << QStringLiteral("callback"); });
    painter->update();
    harness.pumpFrames();
    EXPECT_EQ(log, (QStringList{"paint", "callback"}));

    painter->update();
    harness.pumpFrames();
    EXPECT_EQ(log, (QStringList{"paint", "callback", "paint"})) << "once, not every frame";
    EXPECT_FALSE(harness.frames().hasPendingCallbacks());
}

TEST_F(FrameSchedulerTest, WithNothingToPaintItRunsAfterTwoTurnsOfTheLoop)
{
    auto* idle = new QWidget(harness.root());
    idle->show();
    harness.pumpFrames();

    int runs = 0;
    harness.frames().addPostFrameCallback(idle, [&] { ++runs; });
    oneLoopTurn();
    EXPECT_EQ(runs, 0) << "one turn is too early";
    oneLoopTurn();
    EXPECT_EQ(runs, 1);
    harness.pumpFrames();
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameSchedulerTest, ACallbackWhoseWidgetWentIsDropped)
{
    auto* doomed = new QWidget(harness.root());
    int runs = 0;
    harness.frames().addPostFrameCallback(doomed, [&] { ++runs; });
    delete doomed;
    harness.pumpFrames();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(harness.frames().hasPendingCallbacks());
}

TEST_F(FrameSchedulerTest, FramesStopWhileTheWindowIsMinimised)
{
    EXPECT_TRUE(harness.frames().framesEnabled(harness.root()));
    harness.frames().setMinimised(harness.root(), true);
    EXPECT_FALSE(harness.frames().framesEnabled(harness.root()));
    harness.frames().setMinimised(harness.root(), false);
    EXPECT_TRUE(harness.frames().framesEnabled(harness.root()));
}

} // namespace
} // namespace ondrel::ui::test

#include "platform/ui/motion/animation_scope.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/shared_tick_clock.h"
#include "platform/ui/motion/step_ticker.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace ondrel::ui {
namespace {

using namespace std::chrono_literals;
using test::UiHarness;

TEST(StepTickerTest, TimerRunsOnlyWhileAllowedAndSkipsTicksWithoutFrames)
{
    UiHarness harness;
    auto* page = new QWidget(harness.root());
    page->show();
    auto* host = new QWidget(page);
    StepTicker ticker(host, harness.clock());
    int actions = 0;
    int pauses = 0;
    ticker.setPauseHook([&] { ++pauses; });
    ticker.startSteps(1s, [&] { ++actions; });
    EXPECT_FALSE(ticker.hasTimer()) << "not before the host's switch was read";
    harness.advance(2s);
    EXPECT_EQ(ticker.step(), 0);

    host->show();
    EXPECT_TRUE(ticker.hasTimer());
    harness.advance(3s);
    EXPECT_EQ(ticker.step(), 3);
    EXPECT_EQ(actions, 3);

    // Off and on again: a new timer, the counter kept.
    AnimationScope::set(page, false);
    EXPECT_FALSE(ticker.hasTimer());
    EXPECT_EQ(pauses, 1);
    harness.advance(2s);
    EXPECT_EQ(ticker.step(), 3);
    AnimationScope::set(page, true);
    harness.advance(1s);
    EXPECT_EQ(ticker.step(), 4);

    // No frames: the timer keeps its rhythm, the counter stays.
    harness.frames().setMinimised(harness.root(), true);
    EXPECT_TRUE(ticker.hasTimer());
    harness.advance(2s);
    EXPECT_EQ(ticker.step(), 4);
    harness.frames().setMinimised(harness.root(), false);

    // A second start replaces the timer: the new period and action.
    int fastActions = 0;
    ticker.startSteps(500ms, [&] { ++fastActions; });
    harness.advance(1s);
    EXPECT_EQ(ticker.step(), 6);
    EXPECT_EQ(fastActions, 2);
    EXPECT_EQ(actions, 4);

    std::vector<qint64> heard;
    ticker.addListener([&](qint64 step) { heard.push_back(step); });
    ticker.resetSteps();
    ticker.stopSteps();
    EXPECT_FALSE(ticker.hasTimer());
    harness.advance(1s);
    EXPECT_EQ(heard, (std::vector<qint64>{0}));
    EXPECT_EQ(pauses, 1) << "a stop asked for is no pause";
}

TEST(StepTickerTest, SharedClockRunsOneTimerPerPeriodWhileAnyoneListens)
{
    VirtualClock clock;
    auto first = SharedTickClock::forPeriod(clock, 100ms);
    EXPECT_EQ(SharedTickClock::forPeriod(clock, 100ms), first);
    EXPECT_NE(SharedTickClock::forPeriod(clock, 200ms), first);
    int a = 0;
    int b = 0;
    auto ra = first->add([&] { ++a; });
    std::optional<SharedTickClock::Registration> rb = first->add([&] { ++b; });
    EXPECT_EQ(clock.pendingTimers(), 1u);
    clock.advance(300ms);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    rb.reset();
    clock.advance(100ms);
    EXPECT_EQ(b, 3);
    ra.reset();
    EXPECT_FALSE(first->isTicking());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(CurvesTest, SpringStartsAtZeroEndsAtOneAndOvershoots)
{
    EXPECT_EQ(curveSpringTransform(0.0), 0.0);
    EXPECT_EQ(curveSpringTransform(1.0), 1.0);
    const QEasingCurve spring = Curves::curveSpring();
    EXPECT_EQ(spring.valueForProgress(0.0), 0.0);
    EXPECT_EQ(spring.valueForProgress(1.0), 1.0);
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, spring.valueForProgress(i / 1000.0));
    }
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.1);

    // The Bézier curves end where they should and keep their shape at the middle.
    struct Case
    {
        const char* name;
        QEasingCurve curve;
        double atHalf;
    };
    for (const Case& c :
         {Case{"ease-in-out", Curves::easeInOut(), 0.5}, Case{"legacy", Curves::legacy(), 0.78},
          Case{"ease", Curves::ease(), 0.80}}) {
        EXPECT_NEAR(c.curve.valueForProgress(0.5), c.atHalf, 0.02) << c.name;
        EXPECT_NEAR(c.curve.valueForProgress(1.0), 1.0, 1e-9) << c.name;
    }
    EXPECT_EQ(Curves::interval(0.2, 0.5, 1.0, Curves::linear()), 0.0);
    EXPECT_EQ(Curves::interval(0.75, 0.5, 1.0, Curves::linear()), 0.5);
}

} // namespace
} // namespace ondrel::ui

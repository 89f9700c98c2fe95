#include "app/core/components/step_animations.h"
#include "app/core/presentation/widget/frame_stack.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using ui::test::UiHarness;

TEST(StepAnimationsTest, HostsStepAtTheirOwnPeriod)
{
    UiHarness harness;
    struct Case
    {
        StepHost host;
        std::chrono::milliseconds period;
    };
    for (const Case& c :
         {Case{StepHost::blinkingIcon, 1s}, Case{StepHost::autoScrollText, 67ms},
          Case{StepHost::loadingStateIndicator, 10s}, Case{StepHost::playerWaveformGlide, 33ms},
          Case{StepHost::animatedProgressBar, 100ms}}) {
        EXPECT_EQ(stepPeriodOf(c.host), c.period);
        auto* host = new QWidget(harness.root());
        StepAnimationMixin steps(host, c.host);
        int actions = 0;
        steps.startSteps([&] { ++actions; });
        host->show();
        harness.advance(c.period * 3);
        EXPECT_EQ(steps.step(), 3);
        EXPECT_EQ(actions, 3);
        steps.stopSteps();
        delete host;
    }
}

TEST(StepAnimationsTest, FrameStackPaintsOneFramePerStepAndWrapsNegativeSteps)
{
    UiHarness harness;
    auto* host = new QWidget(harness.root());
    host->resize(100, 100);
    StepAnimationMixin steps(host, StepHost::threeDots);
    auto* stack = new FrameStack(host, &steps.ticker());
    stack->resize(40, 40);
    std::vector<int> painted;
    struct Frame final : QWidget
    {
        Frame(int index, std::vector<int>& log) : m_index(index), m_log(log) {}
        void paintEvent(QPaintEvent*) override { m_log.push_back(m_index); }
        int m_index;
        std::vector<int>& m_log;
    };
    for (int i = 0; i < 3; ++i) {
        stack->addFrame(new Frame(i, painted));
    }
    steps.startSteps();
    host->show();
    harness.pumpFrames();
    std::vector<int> shown{painted.empty() ? -1 : painted.back()};
    for (int i = 0; i < 4; ++i) {
        painted.clear();
        harness.advance(1s);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(std::set<int>(painted.begin(), painted.end()).size(), 1u) << "one frame per step";
        shown.push_back(painted.back());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));

    EXPECT_EQ(FrameStack::shownIndexFor(-1, 3), 2);
    EXPECT_EQ(FrameStack::shownIndexFor(-3, 3), 0);
    EXPECT_EQ(FrameStack::shownIndexFor(7, 0), -1) << "no frames: nothing painted";
}

TEST(StepAnimationsTest, BounceRunsUpAndBackOnceAndDriversAreMadeOnFirstUse)
{
    UiHarness harness;
    auto* row = new QWidget(harness.root());
    row->show();
    {
        LazySwipeAnimations never(row);
        EXPECT_FALSE(never.hasSwiper());
        EXPECT_FALSE(never.hasBouncer());
        EXPECT_EQ(never.swipe(), 0.0);
        EXPECT_EQ(never.bounceScale(), 1.0);
    }
    LazySwipeAnimations swipes(row);
    swipes.triggerBounce();
    EXPECT_FALSE(swipes.hasSwiper());
    double peak = 1.0;
    std::vector<double> seen;
    swipes.setOnChange([&] {
        peak = std::max(peak, swipes.bounceScale());
        seen.push_back(swipes.bounceScale());
    });
    harness.advance(160ms);
    EXPECT_DOUBLE_EQ(peak, 1.2);
    harness.advance(160ms);
    EXPECT_DOUBLE_EQ(swipes.bounceScale(), 1.0);

    // Again during a bounce on its way back: forward from there, then back once.
    swipes.triggerBounce();
    harness.advance(208ms);
    swipes.triggerBounce();
    const double from = swipes.bounceScale();
    EXPECT_GT(from, 1.0);
    EXPECT_LT(from, 1.2);
    harness.advance(16ms);
    EXPECT_GT(swipes.bounceScale(), from) << "forward again from the value reached";
    harness.advance(400ms);
    EXPECT_DOUBLE_EQ(swipes.bounceScale(), 1.0);

    swipes.setSwipe(0.4);
    EXPECT_EQ(swipes.swipe(), 0.4);
    swipes.flingSwipeBack();
    harness.advance(300ms);
    EXPECT_EQ(swipes.swipe(), 0.0);
    swipes.animateSwipeTo();
    harness.advance(800ms);
    EXPECT_DOUBLE_EQ(swipes.swipe(), 0.3);
    swipes.resetSwipe();
    EXPECT_EQ(swipes.swipe(), 0.0);
}

} // namespace
} // namespace ondrel

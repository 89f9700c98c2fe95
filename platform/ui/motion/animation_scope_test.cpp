#include "platform/ui/motion/animation_scope.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/motion/ticker_mode_indexed_stack.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace ondrel::ui {
namespace {

using namespace std::chrono_literals;
using test::UiHarness;

// A shown widget three levels below the harness root: outer > middle > leaf.
struct Nest
{
    explicit Nest(QWidget* root)
        : outer(new QWidget(root)), middle(new QWidget(outer)), leaf(new QWidget(middle))
    {
        outer->setGeometry(0, 0, 100, 100);
        middle->setGeometry(0, 0, 100, 100);
        leaf->setGeometry(0, 0, 50, 50);
        outer->show();
    }
    QWidget* outer;
    QWidget* middle;
    QWidget* leaf;
};

TEST(AnimationScopeTest, GateFollowsEverySwitchAboveVisibilityAndFrames)
{
    UiHarness harness;
    Nest nest(harness.root());
    std::vector<bool> told;
    TickerGate gate(nest.leaf, [&](bool on) { told.push_back(on); });
    EXPECT_TRUE(gate.isOn());

    AnimationScope::set(nest.middle, true);
    AnimationScope::set(nest.outer, false);
    EXPECT_FALSE(AnimationScope::enabled(nest.leaf)) << "any switch above that is off wins";
    EXPECT_TRUE(AnimationScope::enabled(harness.root()));
    AnimationScope::set(nest.outer, true);
    AnimationScope::set(nest.leaf, false);
    AnimationScope::set(nest.leaf, true);

    AnimationSettings::setEnabled(false);
    AnimationSettings::setEnabled(true);

    nest.middle->hide(); // the leaf hears of it through the hide event sent down
    nest.middle->show();

    harness.frames().setMinimised(harness.root(), true);
    harness.frames().setMinimised(harness.root(), false);

    EXPECT_EQ(told,
              (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));
    EXPECT_TRUE(gate.isOn());
}

TEST(AnimationScopeTest, GatedAnimationWaitsBehindAClosedGateAndNeverUndoesItsOwnersPause)
{
    UiHarness harness;
    Nest nest(harness.root());
    AnimationScope::set(nest.outer, false);
    GatedAnimation animation(nest.leaf);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(1000);
    animation.start();
    harness.advance(500ms);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Paused);
    EXPECT_EQ(animation.ticks(), 0);
    EXPECT_EQ(animation.currentTime(), 0);

    AnimationScope::set(nest.outer, true);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
    harness.advance(400ms);
    EXPECT_GT(animation.ticks(), 0);
    const int reached = animation.currentTime();
    EXPECT_GT(reached, 0);

    // Closed mid-run: it holds where it is.
    nest.outer->hide();
    const int ticks = animation.ticks();
    harness.advance(300ms);
    EXPECT_EQ(animation.ticks(), ticks);
    nest.outer->show();
    harness.advance(16ms);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);

    // Paused by its owner, the gate opening again does not resume it.
    animation.pause();
    nest.outer->hide();
    nest.outer->show();
    EXPECT_EQ(animation.state(), QAbstractAnimation::Paused);
}

TEST(AnimationScopeTest, IndexedStackSwitchesOffEveryPageButTheShownOne)
{
    UiHarness harness;
    auto* stack = new TickerModeIndexedStack(harness.root());
    std::vector<QWidget*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(new QWidget());
        stack->addWidget(pages.back());
    }
    stack->resize(200, 100);
    stack->show();
    harness.pumpFrames();

    struct Case
    {
        int index;
        int shown; // -1: none
    };
    for (const Case& c : {Case{1, 1}, Case{5, -1}, Case{1, 1}, Case{-1, -1}, Case{0, 0}}) {
        stack->setCurrentIndex(c.index);
        harness.pumpFrames();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[i]->isVisible(), i == c.shown) << "index " << c.index << " page " << i;
            EXPECT_EQ(AnimationScope::enabled(pages[i]), i == c.shown)
                << "index " << c.index << " page " << i;
        }
    }
}

TEST(AnimationScopeTest, DriverRunsTheRestOfItsDurationFromTheCurrentValue)
{
    UiHarness harness;
    auto* host = new QWidget(harness.root());
    host->show();
    AnimationDriver driver(host, 300ms, 100ms);
    std::vector<AnimationDriver::Status> statuses;
    driver.addStatusListener([&](AnimationDriver::Status s) { statuses.push_back(s); });

    driver.forward();
    harness.advance(150ms);
    EXPECT_NEAR(driver.value(), 0.5, 0.06);
    driver.reverse(); // the reverse duration is 100 ms for the whole way: about 50 ms from here
    harness.advance(64ms);
    EXPECT_EQ(driver.value(), 0.0);
    EXPECT_EQ(driver.status(), AnimationDriver::Status::dismissed);
    EXPECT_EQ(statuses, (std::vector<AnimationDriver::Status>{AnimationDriver::Status::forward,
                                                              AnimationDriver::Status::reverse,
                                                              AnimationDriver::Status::dismissed}));
}

} // namespace
} // namespace ondrel::ui

#include "platform/ui/layout_switch.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace ondrel::ui::test {
namespace {

struct WidthCase
{
    double width;
    bool wasWide;
    bool wide;
};

TEST(LayoutSwitchTest, WideFrom1100AndStaysWideDownTo1076)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<WidthCase> cases{
        {1100, false, true},    {1100, true, true},    // wide whatever came before
        {1075.9, false, false}, {1075.9, true, false}, // narrow whatever came before
        {1090, true, true},     {1090, false, false},  // inside the band: the previous answer holds
        {1076, true, true},     {1099.9, false, false},
        {nan, true, false},     {nan, false, false}, // not a number is narrow
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " after " << (c.wasWide ? "wide" : "narrow"));
        EXPECT_EQ(LayoutSwitch::isWideSize(QSizeF(c.width, 720), c.wasWide), c.wide);
    }
}

TEST(LayoutSwitchTest, TheHeightNeverMatters)
{
    for (double height : {0.0, 200.0, 720.0, 100000.0}) {
        EXPECT_TRUE(LayoutSwitch::isWideSize(QSizeF(1100, height), false));
        EXPECT_FALSE(LayoutSwitch::isWideSize(QSizeF(1075, height), true));
    }
}

TEST(LayoutSwitchTest, AShrinkingAndGrowingWindowFollowsTheHysteresis)
{
    LayoutSwitch layoutSwitch(false);
    const std::vector<std::pair<double, bool>> steps{
        {1200, true}, {1090, true}, {1080, true}, {1070, false}, {1090, false}, {1100, true},
    };
    for (const auto& [width, wide] : steps) {
        SCOPED_TRACE(width);
        EXPECT_EQ(layoutSwitch.isWide(QSizeF(width, 720)), wide);
        EXPECT_EQ(layoutSwitch.lastIsWide(), wide);
    }
}

TEST(LayoutSwitchTest, EveryQuestionFromAnyWidgetMovesTheSharedAnswer)
{
    UiHarness harness(WindowSize::narrow);
    auto* first = new QWidget(harness.root());
    auto* second = new QWidget(harness.root());
    LayoutSwitch& layoutSwitch = LayoutSwitch::of(first);
    EXPECT_FALSE(layoutSwitch.isDesktop(first));
    harness.resizeWindow(QSize(1090, 720));
    EXPECT_FALSE(layoutSwitch.isWideScreen(second)) << "1090 after a narrow answer";
    harness.resizeWindow(QSize(1100, 720));
    EXPECT_TRUE(layoutSwitch.isDesktop(second));
    harness.resizeWindow(QSize(1090, 720));
    EXPECT_TRUE(layoutSwitch.isWideScreen(first)) << "the other widget's answer was the previous";
    EXPECT_FALSE(layoutSwitch.isNarrowScreen(first));
}

} // namespace
} // namespace ondrel::ui::test

#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/window_metrics.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

using namespace std::chrono_literals;

TEST(UiHarnessTest, TextMetricsOfTheBundledFontRepeatExactly)
{
    UiHarness harness;
    const QFont font = UiHarness::font(14);
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    EXPECT_EQ(QFontMetricsF(font).horizontalAdvance("Hello world"), 78.375);
    // Any other family is drawn in the same font: tests measure nothing else.
    QFont other("Some Brand Face");
    other.setPointSizeF(10.5);
    EXPECT_EQ(QFontInfo(other).family(), "DejaVu Sans");
}

TEST(UiHarnessTest, WindowsComeInTheTwoPresetSizes)
{
    {
        UiHarness wide;
        EXPECT_EQ(wide.root()->size(), QSize(1280, 720));
        EXPECT_EQ(WindowMetrics::of(wide.root()).size, QSizeF(1280, 720));
        EXPECT_TRUE(wide.layoutSwitch().isDesktop(wide.root()));
    }
    UiHarness narrow(WindowSize::narrow);
    EXPECT_EQ(narrow.root()->size(), QSize(900, 720));
    EXPECT_FALSE(narrow.layoutSwitch().isDesktop(narrow.root()));
}

TEST(UiHarnessTest, AnimationsMoveExactlyAsTimeIsAdvanced)
{
    UiHarness harness;
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(300.0);
    animation.setDuration(300);
    animation.start();
    harness.advance(100ms);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 100.0);
    harness.advance(150ms);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 250.0);
    harness.advance(100ms);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 300.0);
}

TEST(UiHarnessTest, TimersFireAsTimeIsAdvanced)
{
    UiHarness harness;
    int fired = 0;
    Timer timer = harness.clock().singleShot(500ms, [&] { ++fired; });
    harness.advance(499ms);
    EXPECT_EQ(fired, 0);
    harness.advance(1ms);
    EXPECT_EQ(fired, 1);
}

TEST(UiHarnessTest, FindsWidgetsByNameAndSetsRightToLeft)
{
    UiHarness harness;
    auto* button = new QWidget(harness.root());
    button->setObjectName("desktop_network_status");
    EXPECT_EQ(harness.find("desktop_network_status"), button);
    harness.setRtl();
    EXPECT_EQ(button->layoutDirection(), Qt::RightToLeft);
}

} // namespace
} // namespace ondrel::ui::test

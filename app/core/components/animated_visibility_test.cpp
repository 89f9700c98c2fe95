#include "app/core/components/ondrel_animated_collapse_visibility.h"
#include "app/core/components/ondrel_animated_fade_visibility.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using ui::test::UiHarness;

QWidget* block(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedSize(120, 40);
    return w;
}

TEST(AnimatedVisibilityTest, FadeReversesFromTheOpacityReached)
{
    UiHarness harness;
    auto* fade = new OndrelAnimatedFadeVisibility(harness.root(), {.visible = true}, &block);
    fade->setGeometry(0, 0, 120, 40);
    fade->show();
    harness.pumpFrames();
    EXPECT_FALSE(fade->hasDriver()) << "no driver before the first change";
    EXPECT_EQ(fade->opacity(), 1.0);

    fade->setVisibleParam(false);
    harness.advance(150ms);
    const double reached = fade->opacity();
    EXPECT_GT(reached, 0.2);
    EXPECT_LT(reached, 0.8);
    fade->setVisibleParam(true);
    EXPECT_NEAR(fade->opacity(), reached, 1e-9);
    harness.advance(16ms);
    EXPECT_GT(fade->opacity(), reached);
    harness.advance(300ms);
    EXPECT_EQ(fade->opacity(), 1.0);
}

TEST(AnimatedVisibilityTest, HiddenFadeLetsTapsThroughEvenWhileFaintlyVisible)
{
    UiHarness harness;
    int clicks = 0;
    auto* fade = new OndrelAnimatedFadeVisibility(
        harness.root(), {.visible = false, .hiddenOpacity = 0.3}, [&](QWidget* parent) {
            auto* button = new QPushButton(QStringLiteral("go"), parent);
            QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
            return button;
        });
    fade->setGeometry(10, 10, 120, 40);
    fade->show();
    harness.pumpFrames();
    EXPECT_EQ(fade->opacity(), 0.3);
    QWindow* window = harness.root()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 30));
    harness.pumpFrames();
    EXPECT_EQ(clicks, 0);

    fade->setVisibleParam(true);
    harness.advance(300ms);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 30));
    harness.pumpFrames();
    EXPECT_EQ(clicks, 1);
}

TEST(AnimatedVisibilityTest, CollapseDropsAShowOverriddenBeforeTheNextFrame)
{
    UiHarness harness;
    auto* collapse =
        new OndrelAnimatedCollapseVisibility(harness.root(), {.visible = false}, &block);
    collapse->setGeometry(0, 0, 120, 40);
    collapse->show();
    harness.pumpFrames();
    EXPECT_EQ(collapse->child(), nullptr) << "created hidden: the child is not built";

    collapse->setVisibleParam(true);  // waits for the next frame
    collapse->setVisibleParam(false); // runs at once
    collapse->setVisibleParam(true);  // waits for the next frame; the first show is dropped
    harness.pumpFrames();
    EXPECT_EQ(collapse->runs(), 2);
    harness.advance(320ms);
    EXPECT_TRUE(collapse->isMounted());
    EXPECT_EQ(collapse->opacity(), 1.0);
    EXPECT_EQ(collapse->sizeFactor(), 1.0);
    EXPECT_EQ(collapse->runs(), 2);
}

TEST(AnimatedVisibilityTest, CollapseDestroysItsChildWhenClosedAndRebuildsItWhenShown)
{
    UiHarness harness;
    int built = 0;
    auto* collapse = new OndrelAnimatedCollapseVisibility(harness.root(), {.visible = true},
                                                          [&](QWidget* parent) {
                                                              ++built;
                                                              return block(parent);
                                                          });
    collapse->resize(120, 40);
    collapse->show();
    harness.pumpFrames();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(collapse->sizeHint(), QSize(120, 40)) << "created visible: shown at once";

    collapse->setVisibleParam(false);
    harness.advance(160ms);
    EXPECT_EQ(collapse->opacity(), 0.0) << "faded out over the first half";
    EXPECT_GT(collapse->sizeFactor(), 0.9) << "shrinking over the second";
    QPointer<QWidget> first = collapse->child();
    harness.advance(160ms);
    EXPECT_FALSE(collapse->isMounted());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(collapse->sizeHint(), QSize(0, 0));

    collapse->setVisibleParam(true);
    harness.advance(350ms);
    EXPECT_EQ(built, 2);
    EXPECT_NE(collapse->child(), nullptr);
    EXPECT_EQ(collapse->sizeHint(), QSize(120, 40));

    // Instantly, both ways, within the same frame.
    collapse->setParams({.visible = false, .hideInstantly = true});
    EXPECT_FALSE(collapse->isMounted());
    collapse->setParams({.visible = true, .showInstantly = true});
    EXPECT_TRUE(collapse->isMounted());
    EXPECT_EQ(collapse->opacity(), 1.0);
    EXPECT_EQ(built, 3);
}

TEST(AnimatedVisibilityTest, SecondCollapseClosesItsOpacityInAThirdOfTheDuration)
{
    UiHarness harness;
    int built = 0;
    auto* collapse =
        new OndrelAnimatedCollapseVisibility2(harness.root(), true, [&](QWidget* parent) {
            ++built;
            return block(parent);
        });
    collapse->resize(120, 40);
    collapse->show();
    EXPECT_EQ(collapse->sizeFactor(), 0.0) << "it grows open when first shown";
    harness.advance(320ms);
    EXPECT_EQ(collapse->sizeFactor(), 1.0);
    EXPECT_EQ(collapse->opacity(), 1.0);

    collapse->setVisibleParam(false);
    harness.advance(112ms);
    EXPECT_EQ(collapse->opacity(), 0.0);
    EXPECT_GT(collapse->sizeFactor(), 0.5);
    EXPECT_TRUE(collapse->isMounted()) << "not closed while the size still runs";
    harness.advance(208ms);
    EXPECT_FALSE(collapse->isMounted());
    EXPECT_EQ(collapse->child(), nullptr);

    collapse->setVisibleParam(true);
    harness.advance(320ms);
    EXPECT_EQ(built, 2);
}

} // namespace
} // namespace ondrel

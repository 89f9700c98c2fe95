#include "platform/ui/motion/animated_switcher.h"
#include "platform/ui/paint/gradient_mask.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

namespace ondrel::ui {
namespace {

using namespace std::chrono_literals;
using test::UiHarness;

double opacityOf(const QWidget* widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect == nullptr ? 1.0 : effect->opacity();
}

TEST(AnimatedSwitcherTest, CrossFadesOnANewKeyAndKeepsTheChildForAnEqualOne)
{
    UiHarness harness;
    auto* switcher = new AnimatedSwitcher(harness.root());
    switcher->resize(100, 40);
    switcher->show();
    int built = 0;
    const auto make = [&](QWidget* parent) {
        ++built;
        return new QWidget(parent);
    };
    switcher->switchTo(QStringLiteral("a"), make);
    QPointer<QWidget> first = switcher->current();
    EXPECT_EQ(opacityOf(first), 1.0) << "the first child shows at once";
    switcher->switchTo(QStringLiteral("a"), make);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(switcher->current(), first);

    switcher->switchTo(QStringLiteral("b"), make);
    harness.advance(150ms);
    EXPECT_EQ(switcher->leaving(), first);
    EXPECT_GT(opacityOf(first), 0.2);
    EXPECT_LT(opacityOf(first), 0.8);
    EXPECT_NEAR(opacityOf(switcher->current()) + opacityOf(first), 1.0, 1e-9);
    harness.advance(200ms);
    EXPECT_TRUE(first.isNull()) << "the old child goes once faded out";
    EXPECT_EQ(opacityOf(switcher->current()), 1.0);
}

TEST(AnimatedSwitcherTest, BoxMovesFromWhatItShowsToTheNewStyle)
{
    UiHarness harness;
    auto* box =
        new AnimatedBox(harness.root(), {.color = QColor(0, 0, 0), .size = QSizeF(100, 40)});
    box->show();
    box->setStyle({.color = QColor(200, 100, 0), .radius = 10, .size = QSizeF(200, 40)});
    harness.advance(150ms);
    const AnimatedBox::Style mid = box->shown();
    EXPECT_NEAR(mid.size->width(), 150, 8);
    EXPECT_NEAR(mid.color.red(), 100, 8);
    // Redirected half-way: from where it is, not from the start.
    box->setStyle({.color = QColor(0, 0, 0), .size = QSizeF(100, 40)});
    EXPECT_NEAR(box->shown().size->width(), mid.size->width(), 1e-9);
    harness.advance(320ms);
    EXPECT_EQ(box->shown().size, QSizeF(100, 40));
    EXPECT_EQ(box->sizeHint(), QSize(100, 40));
}

// A solid red square painted through a mask.
class Solid final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(GradientMaskTest, FillsWithTheGradientOrFadesByIt)
{
    UiHarness harness;
    const QColor background(harness.root()->grab(QRect(0, 0, 100, 20)).toImage().pixel(97, 10));
    auto* solid = new Solid(harness.root());
    solid->setGeometry(0, 0, 100, 20);
    solid->show();
    QLinearGradient fade(0, 0, 1, 0);
    fade.setCoordinateMode(QGradient::ObjectMode);
    fade.setColorAt(0, QColor(0, 0, 255, 255));
    fade.setColorAt(1, QColor(0, 0, 255, 0));
    solid->setGraphicsEffect(new GradientMask(QBrush(fade), GradientMask::Mode::destinationIn));
    harness.pumpFrames();
    QImage shot = harness.root()->grab(QRect(0, 0, 100, 20)).toImage();
    // Over the window's own background: red at the left, the background at the right.
    EXPECT_GT(QColor(shot.pixel(2, 10)).red(), 200);
    EXPECT_LT(QColor(shot.pixel(2, 10)).green(), 30);
    const QColor right(shot.pixel(97, 10));
    EXPECT_NEAR(right.red(), background.red(), 20);
    EXPECT_NEAR(right.green(), background.green(), 20);

    static_cast<GradientMask*>(solid->graphicsEffect())->setMode(GradientMask::Mode::sourceIn);
    harness.pumpFrames();
    shot = harness.root()->grab(QRect(0, 0, 100, 20)).toImage();
    EXPECT_GT(QColor(shot.pixel(2, 10)).blue(), 200) << "the gradient's colour where red was";
    EXPECT_LT(QColor(shot.pixel(2, 10)).red(), 30);
}

} // namespace
} // namespace ondrel::ui

#include "app/core/components/curve_spring.h"
#include "app/core/components/ondrel_scale_tap.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using ui::test::UiHarness;

TEST(CurveSpringTest, ExactlyZeroAndOneAtTheEndsWithAnOvershootBetween)
{
    EXPECT_EQ(CurveSpring::transform(0.0), 0.0);
    EXPECT_EQ(CurveSpring::transform(1.0), 1.0);
    EXPECT_EQ(CurveSpring::curve().valueForProgress(1.0), 1.0);
    double peak = 0.0;
    for (int i = 0; i <= 200; ++i) {
        peak = std::max(peak, CurveSpring::transform(i / 200.0));
    }
    EXPECT_GT(peak, 1.0);
}

struct Pieces
{
    explicit Pieces(UiHarness& h) : harness(h) {}

    OndrelScaleTap* add(OndrelScaleTap::Params params)
    {
        auto* piece = new OndrelScaleTap(harness.root(), std::move(params), [](QWidget* parent) {
            auto* content = new QWidget(parent);
            content->setMinimumSize(80, 40);
            return content;
        });
        piece->setGeometry(20 + 120 * static_cast<int>(all.size()), 20, 100, 60);
        piece->show();
        all.push_back(piece);
        harness.pumpFrames();
        return piece;
    }
    void press(QWidget* piece) { QTest::mousePress(piece, Qt::LeftButton, {}, QPoint(50, 30)); }
    void release(QWidget* piece) { QTest::mouseRelease(piece, Qt::LeftButton, {}, QPoint(50, 30)); }

    UiHarness& harness;
    std::vector<OndrelScaleTap*> all;
    int pressed = 0;
    int longPressed = 0;
};

TEST(OndrelScaleTapTest, PressLockDisabledLooksAndReleasesAsOneTable)
{
    struct Case
    {
        const char* name;
        std::function<void(Pieces&, UiHarness&)> run;
    };
    const auto onPressed = [](Pieces& p) { return [&p] { ++p.pressed; }; };
    const std::vector<Case> cases{
        {"two pressed together: only the first animates, the second's release frees the lock",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* first = p.add({.onPressed = onPressed(p)});
             OndrelScaleTap* second = p.add({.onPressed = onPressed(p)});
             p.press(first);
             p.press(second);
             h.advance(100ms);
             EXPECT_LT(first->scale(), 1.0);
             EXPECT_EQ(second->scale(), 1.0);
             EXPECT_FALSE(second->hasDriver());
             EXPECT_TRUE(first->holdsPressLock());
             p.release(second);
             EXPECT_FALSE(OndrelScaleTapInfo::defaultInfo().pressed);
             p.press(second);
             h.advance(100ms);
             EXPECT_LT(second->scale(), 1.0) << "pressed again after the lock was freed";
             p.release(second);
             p.release(first);
             h.advance(400ms);
             EXPECT_EQ(first->scale(), 1.0);
             EXPECT_EQ(second->scale(), 1.0);
         }},
        {"disabled with onPressed: half opacity, plain cursor, no press, tap ignored",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* piece = p.add({.onPressed = onPressed(p), .enabled = false});
             h.advance(300ms);
             EXPECT_EQ(piece->contentOpacity(), 0.5);
             EXPECT_FALSE(piece->testAttribute(Qt::WA_SetCursor));
             p.press(piece);
             h.advance(100ms);
             EXPECT_EQ(piece->scale(), 1.0);
             p.release(piece);
             h.advance(300ms);
             EXPECT_EQ(p.pressed, 0);
             EXPECT_TRUE(h.services().feedback->haptics.empty());
             EXPECT_EQ(h.services().feedback->clicks, 0);
         }},
        {"disabled with onLongPress: hand cursor, the long press runs with tick and click",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* piece =
                 p.add({.onLongPress = [&p] { ++p.longPressed; }, .enabled = false});
             EXPECT_EQ(piece->cursor().shape(), Qt::PointingHandCursor);
             p.press(piece);
             h.advance(200ms);
             EXPECT_EQ(piece->scale(), 1.0) << "no press animation while disabled";
             h.advance(300ms);
             EXPECT_EQ(p.longPressed, 1);
             EXPECT_EQ(h.services().feedback->haptics,
                       (std::vector<ui::HapticKind>{ui::HapticKind::light}));
             EXPECT_EQ(h.services().feedback->clicks, 1);
             p.release(piece);
         }},
        {"a release mid-press continues from the scale reached",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* piece = p.add({.onPressed = onPressed(p), .minScale = 0.5});
             p.press(piece);
             h.advance(48ms);
             const double reached = piece->scale();
             EXPECT_LT(reached, 0.9);
             EXPECT_GT(reached, 0.5);
             p.release(piece);
             EXPECT_NEAR(piece->scale(), reached, 1e-9) << "no jump at the release";
             h.advance(16ms);
             EXPECT_GT(piece->scale(), reached);
             EXPECT_LT(piece->scale(), 1.0);
             h.advance(300ms);
             EXPECT_EQ(piece->scale(), 1.0);
             EXPECT_EQ(p.pressed, 1);
         }},
        {"destroyed while pressed frees the lock",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* held = p.add({.onPressed = onPressed(p)});
             OndrelScaleTap* next = p.add({.onPressed = onPressed(p)});
             p.press(held);
             h.advance(50ms);
             delete held;
             h.advance(500ms);
             EXPECT_FALSE(OndrelScaleTapInfo::defaultInfo().pressed);
             p.press(next);
             h.advance(100ms);
             EXPECT_LT(next->scale(), 1.0);
             p.release(next);
         }},
        {"hidden while pressed frees the lock",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* held = p.add({.onPressed = onPressed(p)});
             p.press(held);
             held->hide();
             EXPECT_FALSE(OndrelScaleTapInfo::defaultInfo().pressed);
             h.advance(400ms);
         }},
        {"transparent colour with a press colour fades that hue in",
         [&](Pieces& p, UiHarness& h) {
             OndrelScaleTap* piece = p.add({.onPressed = onPressed(p),
                                            .color = QColor(Qt::transparent),
                                            .pressedColor = QColor(10, 20, 200)});
             EXPECT_EQ(piece->currentColor(), QColor(10, 20, 200, 0));
             p.press(piece);
             h.advance(150ms);
             const QColor mid = piece->currentColor();
             EXPECT_EQ(mid.rgb(), QColor(10, 20, 200).rgb()) << "the same hue all the way";
             EXPECT_GT(mid.alpha(), 0);
             EXPECT_LT(mid.alpha(), 255);
             p.release(piece);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness harness;
        Pieces pieces(harness);
        c.run(pieces, harness);
        EXPECT_FALSE(OndrelScaleTapInfo::defaultInfo().pressed) << "nothing left pressed";
        OndrelScaleTapInfo::defaultInfo() = {};
    }
}

TEST(OndrelScaleTapTest, ATapRunsTheActionWithTickAndClickAndTheLegacyWrapperFollowsContact)
{
    UiHarness harness;
    int pressed = 0;
    auto* piece = new OndrelScaleTap(harness.root(), {.onPressed = [&] { ++pressed; }},
                                     [](QWidget* parent) { return new QWidget(parent); });
    piece->setGeometry(0, 0, 100, 50);
    piece->show();
    harness.pumpFrames();
    harness.click(piece);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(harness.services().feedback->clicks, 1);

    int legacyTaps = 0;
    auto* legacy = new ScaleTap(
        harness.root(), [&] { ++legacyTaps; }, [](QWidget* parent) { return new QWidget(parent); });
    legacy->setGeometry(0, 100, 100, 50);
    legacy->show();
    harness.pumpFrames();
    // A drag that starts on it still shows the press until the button comes up.
    QTest::mousePress(legacy, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(legacy, QPoint(90, 40));
    harness.advance(300ms);
    EXPECT_NEAR(legacy->scale(), 0.95, 1e-6);
    EXPECT_NEAR(legacy->opacity(), 0.9, 1e-6);
    QTest::mouseRelease(legacy, Qt::LeftButton, {}, QPoint(90, 40));
    harness.advance(300ms);
    EXPECT_EQ(legacy->scale(), 1.0);
    EXPECT_EQ(legacyTaps, 0) << "a drag is no tap";
    harness.click(legacy);
    EXPECT_EQ(legacyTaps, 1);
    EXPECT_EQ(harness.services().feedback->clicks, 2);
}

} // namespace
} // namespace ondrel

#include "platform/ui/input/drag_tracker.h"
#include "platform/ui/input/tap_recognizer.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ondrel::ui {
namespace {

using namespace std::chrono_literals;
using test::UiHarness;

// A tappable box with a label inside that lets the mouse through, as a card holds its text.
struct TapStage
{
    explicit TapStage(UiHarness& harness)
        : box(new QWidget(harness.root())), label(new QLabel(QStringLiteral("text"), box)),
          taps(box, harness.clock(),
               TapRecognizer::Callbacks{
                   .onTapDown = [this](QPointF) { seen.push_back("down"); },
                   .onTapUp = [this] { seen.push_back("up"); },
                   .onTapCancel = [this] { seen.push_back("cancel"); },
                   .onTap = [this] { seen.push_back("tap"); },
                   .onLongPress = [this] { seen.push_back("long"); },
                   .onSecondaryTap = [this](QPointF) { seen.push_back("secondary"); },
               })
    {
        box->setGeometry(100, 100, 200, 100);
        label->setGeometry(10, 10, 100, 30);
        box->show();
    }
    QWidget* box;
    QLabel* label;
    std::vector<std::string> seen;
    TapRecognizer taps;
};

TEST(TapRecognizerTest, TapsLongPressesSlopSecondaryClicksAndHiding)
{
    UiHarness harness;
    QWindow* window = harness.root()->windowHandle();
    const QPoint onLabel(130, 120);

    struct Case
    {
        const char* name;
        std::function<void(TapStage&)> act;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases{
        {"a click on the label inside",
         [&](TapStage&) { QTest::mouseClick(window, Qt::LeftButton, {}, onLabel); },
         {"down", "up", "tap"}},
        {"moved past the slop",
         [&](TapStage&) {
             QTest::mousePress(window, Qt::LeftButton, {}, onLabel);
             QTest::mouseMove(window, onLabel + QPoint(30, 0));
             QTest::mouseRelease(window, Qt::LeftButton, {}, onLabel + QPoint(30, 0));
         },
         {"down", "cancel"}},
        {"held 500 ms",
         [&](TapStage&) {
             QTest::mousePress(window, Qt::LeftButton, {}, onLabel);
             harness.advance(500ms);
             QTest::mouseRelease(window, Qt::LeftButton, {}, onLabel);
         },
         {"down", "cancel", "long"}},
        {"released after 499 ms",
         [&](TapStage&) {
             QTest::mousePress(window, Qt::LeftButton, {}, onLabel);
             harness.advance(499ms);
             QTest::mouseRelease(window, Qt::LeftButton, {}, onLabel);
             harness.advance(100ms);
         },
         {"down", "up", "tap"}},
        {"right button",
         [&](TapStage&) { QTest::mouseClick(window, Qt::RightButton, {}, onLabel); },
         {"secondary"}},
        {"hidden while pressed",
         [&](TapStage& s) {
             QTest::mousePress(window, Qt::LeftButton, {}, onLabel);
             s.box->hide();
             harness.advance(600ms);
             QTest::mouseRelease(window, Qt::LeftButton, {}, onLabel);
         },
         {"down", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapStage stage(harness);
        harness.pumpFrames();
        c.act(stage);
        harness.pumpFrames();
        EXPECT_EQ(stage.seen, c.seen);
        delete stage.box;
        harness.pumpFrames();
    }
}

TEST(TapRecognizerTest, HoverReportsEnterAndLeaveAndSetsTheCursor)
{
    UiHarness harness;
    auto* box = new QWidget(harness.root());
    box->setGeometry(0, 0, 100, 100);
    box->show();
    std::vector<bool> hovers;
    HoverTracker hover(box, [&](bool on) { hovers.push_back(on); });
    hover.setClickCursor(true);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    hover.setClickCursor(false);
    EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor));

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(box, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
}

TEST(DragTrackerTest, VelocityOverTheLastMovesAndHorizontalModeRefusesVerticalDrags)
{
    UiHarness harness;
    QWindow* window = harness.root()->windowHandle();
    auto* row = new QWidget(harness.root());
    row->setGeometry(0, 0, 600, 100);
    row->show();
    double dragged = 0;
    std::optional<QPointF> endVelocity;
    int starts = 0;
    DragTracker drags(row, harness.clock(), DragTracker::Mode::horizontal,
                      DragTracker::Callbacks{
                          .onStart = [&](QPointF) { ++starts; },
                          .onUpdate = [&](QPointF delta) { dragged += delta.x(); },
                          .onEnd = [&](QPointF v) { endVelocity = v; },
                      });
    harness.pumpFrames();

    // Slow at first, then 20 px every 10 ms: the velocity is that of the last 100 ms, 2000 px/s.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 50));
    QPoint at(300, 50);
    for (int i = 0; i < 5; ++i) {
        harness.clock().advance(100ms);
        at += QPoint(-6, 0);
        QTest::mouseMove(window, at);
    }
    for (int i = 0; i < 10; ++i) {
        harness.clock().advance(10ms);
        at += QPoint(-20, 0);
        QTest::mouseMove(window, at);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(starts, 1);
    EXPECT_DOUBLE_EQ(dragged, -230.0) << "from the press point, the slop included";
    ASSERT_TRUE(endVelocity.has_value());
    EXPECT_NEAR(endVelocity->x(), -2000.0, 1.0);
    EXPECT_EQ(endVelocity->y(), 0.0);

    // Mostly down: no drag in horizontal mode.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(window, QPoint(310, 60));
    QTest::mouseMove(window, QPoint(400, 60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(400, 60));
    EXPECT_EQ(starts, 1);
}

} // namespace
} // namespace ondrel::ui

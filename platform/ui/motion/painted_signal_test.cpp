#include "platform/ui/motion/painted_signal.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QGraphicsOpacityEffect>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace ondrel::ui {
namespace {

using test::UiHarness;

struct Stage
{
    explicit Stage(QWidget* root) : frame(new QWidget(root)), target(new QWidget(frame))
    {
        frame->setGeometry(10, 10, 200, 200);
        target->setGeometry(20, 20, 50, 50);
    }
    QWidget* frame;
    QWidget* target;
};

struct GateCase
{
    const char* name;
    std::function<void(Stage&)> hide;
    std::function<void(Stage&)> reveal;
};

TEST(PaintedSignalTest, UnpaintedAfterTheFirstFrameAndPaintedAgainOnceShown)
{
    const std::vector<GateCase> cases{
        {"zero width", [](Stage& s) { s.target->resize(0, 50); },
         [](Stage& s) { s.target->resize(50, 50); }},
        {"zero height", [](Stage& s) { s.target->resize(50, 0); },
         [](Stage& s) { s.target->resize(50, 50); }},
        {"opacity 0",
         [](Stage& s) {
             auto* effect = new QGraphicsOpacityEffect(s.frame);
             effect->setOpacity(0.0);
             s.frame->setGraphicsEffect(effect);
         },
         [](Stage& s) {
             static_cast<QGraphicsOpacityEffect*>(s.frame->graphicsEffect())->setOpacity(0.5);
         }},
        {"clipped out", [](Stage& s) { s.target->move(300, 20); },
         [](Stage& s) { s.target->move(20, 20); }},
        {"hidden ancestor", [](Stage& s) { s.frame->hide(); }, [](Stage& s) { s.frame->show(); }},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness harness;
        Stage stage(harness.root());
        stage.frame->show();
        c.hide(stage);
        std::vector<bool> reports;
        PaintedSignal signal(stage.target, [&](bool painted) { reports.push_back(painted); });
        harness.pumpFrames();
        EXPECT_EQ(reports, (std::vector<bool>{false})) << "off after the first frame";

        c.reveal(stage);
        harness.pumpFrames();
        EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    }
}

TEST(PaintedSignalTest, NearlyTransparentStillCountsAndChangesInOneFrameMakeOneReport)
{
    UiHarness harness;
    Stage stage(harness.root());
    auto* effect = new QGraphicsOpacityEffect(stage.frame);
    effect->setOpacity(0.01);
    stage.frame->setGraphicsEffect(effect);
    stage.frame->show();
    std::vector<bool> reports;
    PaintedSignal signal(stage.target, [&](bool painted) { reports.push_back(painted); });
    harness.pumpFrames();
    EXPECT_TRUE(reports.empty()) << "painted from the start: nothing to report";

    // Within one frame: hidden, shown, moved out, moved back, resized to zero.
    stage.frame->hide();
    stage.frame->show();
    stage.target->move(400, 0);
    stage.target->move(20, 20);
    stage.target->resize(0, 0);
    harness.pumpFrames();
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(signal.reports(), 1);

    // Back and forth within a frame ends where it started: nothing is reported.
    stage.target->resize(50, 50);
    stage.target->resize(0, 0);
    harness.pumpFrames();
    EXPECT_EQ(signal.reports(), 1);
}

} // namespace
} // namespace ondrel::ui

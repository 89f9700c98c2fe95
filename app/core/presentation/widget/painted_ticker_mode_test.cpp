#include "app/core/components/step_animations.h"
#include "app/core/presentation/widget/painted_ticker_mode.h"
#include "app/core/presentation/widget/scroll_visibility_detector.h"
#include "app/core/presentation/widget/visibility_batch_loader.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using ui::test::UiHarness;

// A looping animation that repaints its widget on every frame, as a spinner does.
class Spinner final : public QWidget
{
public:
    explicit Spinner(QWidget* parent) : QWidget(parent), m_animation(new ui::GatedAnimation(this))
    {
        setFixedSize(24, 24);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(1500);
        m_animation->setLoopCount(-1);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_animation->start();
    }
    ui::GatedAnimation& animation() { return *m_animation; }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }

private:
    ui::GatedAnimation* m_animation;
};

struct GateStage
{
    explicit GateStage(QWidget* root) : frame(new QWidget(root))
    {
        frame->setGeometry(0, 0, 300, 300);
        frame->show();
        gate = new PaintedTickerMode(frame, [this](QWidget* parent) {
            spinner = new Spinner(parent);
            return spinner;
        });
        gate->setGeometry(10, 10, 24, 24);
        gate->show();
    }
    QWidget* frame;
    PaintedTickerMode* gate;
    Spinner* spinner = nullptr;
};

TEST(PaintedTickerModeTest, AnimationsStopWhileUnpaintedAndComeBackOncePainted)
{
    struct Case
    {
        const char* name;
        std::function<void(GateStage&)> hide;
        std::function<void(GateStage&)> reveal;
    };
    const std::vector<Case> cases{
        {"zero size", [](GateStage& s) { s.gate->resize(0, 24); },
         [](GateStage& s) { s.gate->resize(24, 24); }},
        {"opacity 0",
         [](GateStage& s) {
             auto* effect = new QGraphicsOpacityEffect(s.frame);
             effect->setOpacity(0.0);
             s.frame->setGraphicsEffect(effect);
         },
         [](GateStage& s) {
             static_cast<QGraphicsOpacityEffect*>(s.frame->graphicsEffect())->setOpacity(1.0);
         }},
        {"clipped out", [](GateStage& s) { s.gate->move(400, 10); },
         [](GateStage& s) { s.gate->move(10, 10); }},
        {"hidden", [](GateStage& s) { s.frame->hide(); }, [](GateStage& s) { s.frame->show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness harness;
        GateStage stage(harness.root());
        c.hide(stage);
        harness.advance(32ms);
        EXPECT_FALSE(stage.gate->painted());
        const int ticks = stage.spinner->animation().ticks();
        harness.advance(500ms);
        EXPECT_EQ(stage.spinner->animation().ticks(), ticks) << "no ticks while unpainted";

        c.reveal(stage);
        harness.advance(100ms);
        EXPECT_TRUE(stage.gate->painted());
        EXPECT_GT(stage.spinner->animation().ticks(), ticks);
    }

    UiHarness harness;
    GateStage faint(harness.root());
    auto* effect = new QGraphicsOpacityEffect(faint.frame);
    effect->setOpacity(0.01);
    faint.frame->setGraphicsEffect(effect);
    harness.advance(100ms);
    EXPECT_TRUE(faint.gate->painted()) << "an opacity of 0.01 keeps them";
    EXPECT_EQ(faint.gate->signal().reports(), 0);
}

TEST(PaintedTickerModeTest, IsGatedAboveAnswersForTheContentOfAGate)
{
    UiHarness harness;
    QWidget* inner = nullptr;
    auto* outer = new PaintedTickerMode(harness.root(), [&](QWidget* parent) {
        return new PaintedTickerMode(parent, [&](QWidget* p) { return inner = new QWidget(p); });
    });
    EXPECT_FALSE(PaintedTickerMode::isGatedAbove(outer));
    EXPECT_TRUE(PaintedTickerMode::isGatedAbove(outer->child()));
    EXPECT_TRUE(PaintedTickerMode::isGatedAbove(inner));
    EXPECT_FALSE(PaintedTickerMode::isGatedAbove(harness.root()));
}

// The cost of motion nobody sees: 50 spinners in a hidden page or scrolled out of their list make
// no animation ticks and no paints over a second; 50 on screen do. A 1 s step host steps once a
// second on screen and not at all when gated.
TEST(PaintedTickerModeTest, GatedSpinnersAndStepHostsCostNothingWhileUnseen)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget* page, QScrollArea* list)> place;
        bool seen;
    };
    const std::vector<Case> cases{
        {"on screen", [](QWidget*, QScrollArea*) {}, true},
        {"hidden page", [](QWidget* page, QScrollArea*) { page->hide(); }, false},
        {"scrolled out",
         [](QWidget*, QScrollArea* list) { list->verticalScrollBar()->setValue(5000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness harness;
        auto* page = new QWidget(harness.root());
        page->setGeometry(0, 0, 400, 400);
        auto* list = new QScrollArea(page);
        list->setGeometry(0, 0, 400, 400);
        auto* content = new QWidget();
        content->resize(380, 6000);
        list->setWidget(content);
        std::vector<Spinner*> spinners;
        for (int i = 0; i < 50; ++i) {
            auto* gate = new PaintedTickerMode(content, [&](QWidget* parent) {
                spinners.push_back(new Spinner(parent));
                return spinners.back();
            });
            gate->setGeometry(10 + (i % 10) * 30, 10 + (i / 10) * 30, 24, 24);
        }
        QWidget* stepHost = nullptr;
        new PaintedTickerMode(content, [&](QWidget* parent) {
            stepHost = new QWidget(parent);
            stepHost->setFixedSize(20, 20);
            return stepHost;
        });
        StepAnimationMixin steps(stepHost, StepHost::blinkingIcon);
        steps.startSteps();
        page->show();
        c.place(page, list);
        harness.advance(100ms);

        int ticks = 0;
        int paints = 0;
        for (Spinner* s : spinners) {
            ticks -= s->animation().ticks();
            paints -= s->paints;
        }
        const qint64 stepsBefore = steps.step();
        harness.advance(1s);
        for (Spinner* s : spinners) {
            ticks += s->animation().ticks();
            paints += s->paints;
        }
        if (c.seen) {
            EXPECT_GE(ticks, 50);
            EXPECT_GE(paints, 50);
            EXPECT_EQ(steps.step() - stepsBefore, 1);
        } else {
            EXPECT_EQ(ticks, 0);
            EXPECT_EQ(paints, 0);
            EXPECT_EQ(steps.step() - stepsBefore, 0);
            EXPECT_FALSE(steps.ticker().hasTimer());
        }
    }
}

TEST(VisibilityBatchLoaderTest, BatchesOfThirtyAfterTheQuietPeriodOrAtOnceWhenAllWereSeen)
{
    VirtualClock clock;
    std::vector<QStringList> calls;
    VisibilityBatchLoader<int> loader(clock, [&](QStringList ids) {
        calls.push_back(ids);
        return Stream<std::vector<int>>();
    });
    QStringList all;
    for (int i = 0; i < 65; ++i) {
        all << QStringLiteral("id%1").arg(i);
        loader.addVisibleId(all.back());
        clock.advance(10ms);
    }
    loader.addVisibleId(QStringLiteral("id3")); // again while pending: no new quiet period
    clock.advance(289ms);
    EXPECT_TRUE(calls.empty());
    clock.advance(1ms);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], all.mid(0, 30));
    EXPECT_EQ(calls[1], all.mid(30, 30));
    EXPECT_EQ(calls[2], all.mid(60, 5));

    loader.addVisibleId(QStringLiteral("id7")); // already asked for
    clock.advance(1s);
    EXPECT_EQ(calls.size(), 3u);

    calls.clear();
    VisibilityBatchLoader<int> counted(clock, [&](QStringList ids) {
        calls.push_back(ids);
        return Stream<std::vector<int>>();
    });
    counted.setTotalCount(12);
    for (int i = 0; i < 11; ++i) {
        counted.addVisibleId(QStringLiteral("m%1").arg(i));
    }
    EXPECT_TRUE(calls.empty());
    counted.addVisibleId(QStringLiteral("m11"));
    ASSERT_EQ(calls.size(), 1u) << "every row seen: at once";
    EXPECT_EQ(calls[0].size(), 12);
}

TEST(VisibilityBatchLoaderTest, RowsReportTheirIdOnceAfterTheirFirstFrame)
{
    UiHarness harness;
    QStringList seen;
    auto* row = new ScrollVisibilityDetector(
        harness.root(), QStringLiteral("u1"), [&](const QString& id) { seen << id; },
        new QWidget());
    EXPECT_EQ(row->objectName(), QStringLiteral("visibility-u1"));
    EXPECT_TRUE(seen.isEmpty());
    row->show();
    harness.pumpFrames();
    row->hide();
    row->show();
    harness.pumpFrames();
    EXPECT_EQ(seen, QStringList{QStringLiteral("u1")});

    // Destroyed before its first frame: it reports nothing and nothing runs into it.
    auto* gone = new ScrollVisibilityDetector(
        harness.root(), QStringLiteral("u2"), [&](const QString& id) { seen << id; }, nullptr);
    delete gone;
    harness.pumpFrames();
    EXPECT_EQ(seen, QStringList{QStringLiteral("u1")});
}

} // namespace
} // namespace ondrel

// The cost of motion nobody sees, on the UI layer's gates, over one second of virtual time in
// frames of 16 ms (an animation driver on a VirtualClock, offscreen):
//
// - spinners/visible:  50 looping animations that repaint their widget, each under a painted gate
//                      (PaintedSignal driving an AnimationScope), on screen: the baseline;
// - spinners/hidden:   the same in a page that is hidden;
// - spinners/clipped:  the same scrolled out of their list;
// - steps/visible, steps/gated: a StepTicker of 1 s on screen, and one whose gate is off.
//
// Counters per second of virtual time: ticks (animation frames), paints, timer_events. The gated
// cases must show 0 ticks and 0 paints, the gated step host 0 timer events; the visible step
// host 1. At the end the time of each gated case is printed as a ratio to its visible baseline.

#include "platform/async/clock.h"
#include "platform/ui/frame_scheduler.h"
#include "platform/ui/motion/animation_scope.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/motion/painted_signal.h"
#include "platform/ui/motion/step_ticker.h"
#include "platform/ui/scope.h"

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ondrel;
using namespace std::chrono_literals;

// Counts the timer events it hands out.
class CountingClock final : public Clock
{
public:
    SysTime now() const override { return virtualClock.now(); }
    std::chrono::microseconds elapsed() const override { return virtualClock.elapsed(); }
    Timer singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        return virtualClock.singleShot(delay, [this, fire = std::move(fire)] {
            ++events;
            fire();
        });
    }
    Timer periodic(std::chrono::milliseconds interval, std::function<void()> fire) override
    {
        return virtualClock.periodic(interval, [this, fire = std::move(fire)] {
            ++events;
            fire();
        });
    }

    VirtualClock virtualClock;
    long events = 0;
};

// Qt's animations on the virtual clock, counted from each start of the driver.
class VirtualDriver final : public QAnimationDriver
{
public:
    explicit VirtualDriver(Clock& clock) : m_clock(clock) { install(); }
    ~VirtualDriver() override { uninstall(); }
    void start() override
    {
        m_origin = m_clock.elapsed();
        QAnimationDriver::start();
    }
    qint64 elapsed() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.elapsed() - m_origin)
            .count();
    }
    void step()
    {
        if (isRunning()) {
            advance();
        }
    }

private:
    Clock& m_clock;
    std::chrono::microseconds m_origin{0};
};

class Spinner final : public QWidget
{
public:
    Spinner(QWidget* parent, long& paints) : QWidget(parent), m_paints(paints)
    {
        setFixedSize(24, 24);
        animation = new ui::GatedAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(1500);
        animation->setLoopCount(-1);
        QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
        animation->start();
    }
    ui::GatedAnimation* animation;

protected:
    void paintEvent(QPaintEvent*) override { ++m_paints; }

private:
    long& m_paints;
};

// A painted gate around one child, as the widget kit's PaintedTickerMode builds it.
class Gate final : public QWidget
{
public:
    explicit Gate(QWidget* parent)
        : QWidget(parent),
          m_signal(this, [this](bool painted) { ui::AnimationScope::set(this, painted); })
    {
        ui::AnimationScope::set(this, true);
    }

private:
    ui::PaintedSignal m_signal;
};

struct World
{
    World() : driver(clock)
    {
        root = new QWidget();
        ui::Scope::provide<ui::FrameScheduler>(root, frames);
        root->resize(400, 400);
        root->show();
        pump();
    }
    ~World()
    {
        delete root;
        pump();
    }
    void pump()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            clock.virtualClock.advance(0ms);
        }
    }
    void advance(std::chrono::milliseconds by)
    {
        for (; by > 0ms; by -= 16ms) {
            clock.virtualClock.advance(std::min<std::chrono::milliseconds>(16ms, by));
            driver.step();
            pump();
        }
    }

    CountingClock clock;
    VirtualDriver driver;
    ui::FrameScheduler frames;
    QWidget* root = nullptr;
};

enum class Place { visible, hidden, clipped };

std::map<std::string, double> g_secondsPerRun;

void spinners(benchmark::State& state, Place place, const char* name)
{
    long ticks = 0;
    long paints = 0;
    long runs = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        auto* page = new QWidget(world.root);
        page->setGeometry(0, 0, 400, 400);
        auto* list = new QScrollArea(page);
        list->setGeometry(0, 0, 400, 400);
        auto* content = new QWidget();
        content->resize(380, 6000);
        list->setWidget(content);
        long runPaints = 0;
        std::vector<Spinner*> all;
        for (int i = 0; i < 50; ++i) {
            auto* gate = new Gate(content);
            gate->setGeometry(10 + (i % 10) * 30, 10 + (i / 10) * 30, 24, 24);
            all.push_back(new Spinner(gate, runPaints));
        }
        page->show();
        if (place == Place::hidden) {
            page->hide();
        } else if (place == Place::clipped) {
            list->verticalScrollBar()->setValue(5000);
        }
        world.advance(100ms);
        long ticksBefore = 0;
        for (Spinner* s : all) {
            ticksBefore += s->animation->ticks();
        }
        const long paintsBefore = runPaints;
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        world.advance(1s);
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.PauseTiming();
        for (Spinner* s : all) {
            ticks += s->animation->ticks();
        }
        ticks -= ticksBefore;
        paints += runPaints - paintsBefore;
        ++runs;
        state.ResumeTiming();
    }
    state.counters["ticks"] = static_cast<double>(ticks) / runs;
    state.counters["paints"] = static_cast<double>(paints) / runs;
    g_secondsPerRun[name] = seconds / runs;
}

void steps(benchmark::State& state, bool gated, const char* name)
{
    long events = 0;
    long stepped = 0;
    long runs = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        auto* host = new QWidget(world.root);
        if (gated) {
            ui::AnimationScope::set(host, false);
        }
        ui::StepTicker ticker(host, world.clock);
        ticker.startSteps(1s);
        host->show();
        world.advance(100ms);
        const long eventsBefore = world.clock.events;
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        world.advance(1s);
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.PauseTiming();
        events += world.clock.events - eventsBefore;
        stepped += ticker.step();
        ++runs;
        state.ResumeTiming();
    }
    state.counters["timer_events"] = static_cast<double>(events) / runs;
    state.counters["steps"] = static_cast<double>(stepped) / runs;
    g_secondsPerRun[name] = seconds / runs;
}

} // namespace

BENCHMARK_CAPTURE(spinners, visible, Place::visible, "spinners/visible")->Iterations(20);
BENCHMARK_CAPTURE(spinners, hidden, Place::hidden, "spinners/hidden")->Iterations(20);
BENCHMARK_CAPTURE(spinners, clipped, Place::clipped, "spinners/clipped")->Iterations(20);
BENCHMARK_CAPTURE(steps, visible, false, "steps/visible")->Iterations(50);
BENCHMARK_CAPTURE(steps, gated, true, "steps/gated")->Iterations(50);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [gatedCase, baseline] : {std::pair{"spinners/hidden", "spinners/visible"},
                                              std::pair{"spinners/clipped", "spinners/visible"},
                                              std::pair{"steps/gated", "steps/visible"}}) {
        if (g_secondsPerRun.contains(gatedCase) && g_secondsPerRun.contains(baseline) &&
            g_secondsPerRun[baseline] > 0) {
            std::printf("%s / %s: %.3f of the time\n", gatedCase, baseline,
                        g_secondsPerRun[gatedCase] / g_secondsPerRun[baseline]);
        }
    }
    return 0;
}

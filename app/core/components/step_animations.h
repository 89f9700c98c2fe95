#pragma once

#include "platform/ui/motion/step_ticker.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel::ui {
class AnimationDriver;
}

namespace ondrel {

// The pieces that step instead of animating every frame, and each one's step period.
enum class StepHost {
    blinkingIcon,
    threeDots,
    autoScrollText,
    loadingStateIndicator,
    playerWaveformGlide,
    liveSignalPulseSteps,
    nowPlaying,
    animatedProgressBar,
};

struct StepHostPeriod
{
    StepHost host;
    std::chrono::milliseconds period;
};

inline constexpr std::array<StepHostPeriod, 8> kStepHostPeriods{{
    {StepHost::blinkingIcon, std::chrono::milliseconds(1000)},
    {StepHost::threeDots, std::chrono::milliseconds(1000)},
    {StepHost::autoScrollText, std::chrono::milliseconds(67)},
    {StepHost::loadingStateIndicator, std::chrono::milliseconds(10000)},
    {StepHost::playerWaveformGlide, std::chrono::milliseconds(33)},
    {StepHost::liveSignalPulseSteps, std::chrono::milliseconds(500)},
    {StepHost::nowPlaying, std::chrono::milliseconds(500)},
    {StepHost::animatedProgressBar, std::chrono::milliseconds(100)},
}};

std::chrono::milliseconds stepPeriodOf(StepHost host);

// The step timer of one host widget (a StepTicker on the host's clock) at the host's period: it
// runs while steps are started and the host may animate, and the counter survives pauses.
class StepAnimationMixin
{
public:
    StepAnimationMixin(QWidget* host, StepHost kind);

    void startSteps(std::function<void()> action = {});
    void stopSteps() { m_ticker.stopSteps(); }
    void resetSteps() { m_ticker.resetSteps(); }
    void setPauseHook(std::function<void()> hook) { m_ticker.setPauseHook(std::move(hook)); }
    qint64 step() const { return m_ticker.step(); }
    ui::StepTicker& ticker() { return m_ticker; }

private:
    StepHost m_kind;
    ui::StepTicker m_ticker;
};

// Repaints a widget on every change of an observed step counter: a step costs one repaint and
// no rebuild. Observing another counter lets go of the previous one.
class StepRepaintMixin
{
public:
    explicit StepRepaintMixin(QWidget* node);
    ~StepRepaintMixin();
    StepRepaintMixin(const StepRepaintMixin&) = delete;
    StepRepaintMixin& operator=(const StepRepaintMixin&) = delete;

    void setStep(ui::StepTicker* step);
    ui::StepTicker* step() const { return m_stepAlive.expired() ? nullptr : m_step; }
    // Runs before each repaint asked for by a step (a frame stack picks its frame).
    void setOnStep(std::function<void(qint64)> onStep) { m_onStep = std::move(onStep); }

private:
    QPointer<QWidget> m_node;
    ui::StepTicker* m_step = nullptr;
    std::weak_ptr<bool> m_stepAlive;
    int m_listener = 0;
    std::function<void(qint64)> m_onStep;
};

// The swipe and bounce drivers of a swipeable row, made the first time they are used: a row
// that is never swiped costs nothing.
class LazySwipeAnimations
{
public:
    explicit LazySwipeAnimations(QWidget* host);
    ~LazySwipeAnimations();
    LazySwipeAnimations(const LazySwipeAnimations&) = delete;
    LazySwipeAnimations& operator=(const LazySwipeAnimations&) = delete;

    double swipe() const;
    // 1.0, up to 1.2 while bouncing.
    double bounceScale() const;
    bool hasSwiper() const { return m_swiper != nullptr; }
    bool hasBouncer() const { return m_bouncer != nullptr; }
    // Told of every change of the swipe or the bounce.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    void setSwipe(double value);
    void resetSwipe();
    void flingSwipeBack();
    void animateSwipeTo();
    void animateSwipeBack();
    void triggerBounce();

private:
    ui::AnimationDriver& swiper();
    ui::AnimationDriver& bouncer();
    void changed();

    QPointer<QWidget> m_host;
    std::unique_ptr<ui::AnimationDriver> m_swiper;
    std::unique_ptr<ui::AnimationDriver> m_bouncer;
    std::function<void()> m_onChange;
};

} // namespace ondrel

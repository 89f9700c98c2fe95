#pragma once

#include "platform/ui/motion/animation_scope.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <chrono>
#include <functional>
#include <vector>

namespace ondrel::ui {

// A QVariantAnimation that runs only while its host's TickerGate is on: started behind a closed
// gate it waits paused, and it pauses and resumes with the gate. A pause or stop of its own is
// never undone by the gate. `ticks()` counts the frames it was moved by, for cost checks.
class GatedAnimation : public QVariantAnimation
{
public:
    explicit GatedAnimation(QWidget* host);
    ~GatedAnimation() override;

    bool isGatedOff() const { return !m_gate.isOn(); }
    bool isHeldByGate() const { return m_heldByGate; }
    int ticks() const { return m_ticks; }

protected:
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;
    void updateCurrentTime(int currentTime) override;

private:
    void onGate(bool on);

    TickerGate m_gate;
    bool m_heldByGate = false;
    bool m_holding = false;
    int m_ticks = 0;
};

// A value between 0 and 1 that animates to targets over a gated animation, the way the Parts'
// drivers do: `forward` and `reverse` take the remaining share of their duration, every run starts
// from the current value, and the status says where it went (completed at 1 going forward,
// dismissed at 0 going back). Listeners hear each value; the status listener hears the end of each
// run.
class AnimationDriver
{
public:
    enum class Status { dismissed, forward, reverse, completed };

    explicit AnimationDriver(QWidget* host, std::chrono::milliseconds duration = {},
                             std::chrono::milliseconds reverseDuration = {});
    ~AnimationDriver();
    AnimationDriver(const AnimationDriver&) = delete;
    AnimationDriver& operator=(const AnimationDriver&) = delete;

    double value() const { return m_value; }
    Status status() const { return m_status; }
    bool isAnimating() const;
    // How many runs were started (tests check that a dropped request started none).
    int runs() const { return m_runs; }

    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }
    std::chrono::milliseconds duration() const { return m_duration; }
    // Zero: the forward duration.
    void setReverseDuration(std::chrono::milliseconds duration) { m_reverseDuration = duration; }

    // Jumps without animation (stops a run).
    void setValue(double value);
    void stop();
    // To 1 over the rest of `duration`; to 0 over the rest of the reverse duration.
    void forward();
    void reverse();
    // Runs from 0 to 1 (from the start, whatever the value).
    void forwardFromStart();
    void animateTo(double target, std::chrono::milliseconds duration,
                   const QEasingCurve& curve = QEasingCurve::Linear);

    void addListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void addStatusListener(std::function<void(Status)> listener)
    {
        m_statusListeners.push_back(std::move(listener));
    }
    GatedAnimation& animation() { return *m_animation; }

private:
    void run(double target, std::chrono::milliseconds duration, const QEasingCurve& curve);
    void setStatus(Status status);
    void notify();

    GatedAnimation* m_animation;
    std::chrono::milliseconds m_duration;
    std::chrono::milliseconds m_reverseDuration;
    double m_value = 0;
    double m_target = 0;
    Status m_status = Status::dismissed;
    int m_runs = 0;
    std::vector<std::function<void()>> m_listeners;
    std::vector<std::function<void(Status)>> m_statusListeners;
};

} // namespace ondrel::ui

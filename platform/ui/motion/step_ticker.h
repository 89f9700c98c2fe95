#pragma once

#include "platform/async/clock.h"
#include "platform/ui/motion/animation_scope.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace ondrel::ui {

// Motion in discrete steps on a periodic timer instead of every frame: a step counter that others
// watch (one repaint per step, no rebuild). The timer runs only while steps are started and the
// host may animate (shown, every switch above it on); ticks while the window produces no frames
// leave the counter alone and keep the rhythm. The switch is first read when the host is first
// shown, so no timer runs before that.
class StepTicker
{
public:
    StepTicker(QWidget* host, Clock& clock);
    ~StepTicker();
    StepTicker(const StepTicker&) = delete;
    StepTicker& operator=(const StepTicker&) = delete;

    // Replaces any running timer: the new period and action hold from now on.
    void startSteps(std::chrono::milliseconds period, std::function<void()> action = {});
    void stopSteps();
    // The counter back to 0 (listeners are told).
    void resetSteps();
    // Run when a running timer stops because animating is no longer allowed.
    void setPauseHook(std::function<void()> hook) { m_pauseHook = std::move(hook); }

    qint64 step() const { return m_step; }
    bool isRunning() const { return m_running; }
    bool hasTimer() const { return m_timer.isActive(); }
    // The last value read of the host's switch (false until first read).
    bool animationAllowed() const { return m_allowed.value_or(false); }

    // Listeners hear every change of the counter with its new value.
    int addListener(std::function<void(qint64)> listener);
    void removeListener(int id);
    // Expires when the ticker goes: an observer that may outlive it checks before letting go.
    std::weak_ptr<bool> lifetime() const { return m_alive; }

private:
    void onGate(bool allowed);
    void sync();
    void tick();
    void setStep(qint64 step);

    QPointer<QWidget> m_host;
    Clock& m_clock;
    TickerGate m_gate;
    Timer m_timer;
    std::chrono::milliseconds m_period{0};
    bool m_running = false;
    std::optional<bool> m_allowed;
    std::function<void()> m_action;
    std::function<void()> m_pauseHook;
    qint64 m_step = 0;
    int m_nextListener = 0;
    std::map<int, std::function<void(qint64)>> m_listeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel::ui

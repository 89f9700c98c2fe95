#include "platform/ui/motion/step_ticker.h"

namespace ondrel::ui {

StepTicker::StepTicker(QWidget* host, Clock& clock)
    : m_host(host), m_clock(clock),
      m_gate(
          host, [this](bool allowed) { onGate(allowed); }, TickerGate::Frames::ignored)
{}

StepTicker::~StepTicker()
{
    stopSteps();
}

void StepTicker::startSteps(std::chrono::milliseconds period, std::function<void()> action)
{
    m_period = period;
    m_running = true;
    m_action = std::move(action);
    m_timer.cancel();
    sync();
}

void StepTicker::stopSteps()
{
    m_running = false;
    m_action = nullptr;
    m_timer.cancel();
}

void StepTicker::resetSteps()
{
    setStep(0);
}

int StepTicker::addListener(std::function<void(qint64)> listener)
{
    const int id = ++m_nextListener;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void StepTicker::removeListener(int id)
{
    m_listeners.erase(id);
}

void StepTicker::onGate(bool allowed)
{
    if (m_allowed == allowed) {
        return;
    }
    m_allowed = allowed;
    sync();
}

void StepTicker::sync()
{
    if (m_running && animationAllowed()) {
        if (!m_timer.isActive() && m_period.count() > 0) {
            m_timer = m_clock.periodic(m_period, [this] { tick(); });
        }
        return;
    }
    const bool wasTicking = m_timer.isActive();
    m_timer.cancel();
    if (wasTicking && m_running && m_pauseHook) {
        m_pauseHook();
    }
}

void StepTicker::tick()
{
    if (m_host.isNull()) {
        return;
    }
    if (!framesEnabled(m_host)) {
        return;
    }
    setStep(m_step + 1);
    if (m_action) {
        auto action = m_action;
        action();
    }
}

void StepTicker::setStep(qint64 step)
{
    m_step = step;
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        if (m_listeners.contains(id)) {
            listener(step);
        }
    }
}

} // namespace ondrel::ui

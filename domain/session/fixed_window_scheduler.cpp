#include "domain/session/fixed_window_scheduler.h"

namespace ondrel {

FixedWindowScheduler::FixedWindowScheduler(Clock& clock, std::chrono::milliseconds window)
    : m_clock(clock), m_window(window)
{}

void FixedWindowScheduler::onRequest(std::function<void()> flush)
{
    // A one-shot timer is no longer active once it fires, so a request made by the flush itself
    // starts the next window.
    if (!m_timer.isActive()) {
        m_timer = m_clock.singleShot(m_window, std::move(flush));
    }
}

void FixedWindowScheduler::cancel()
{
    m_timer.cancel();
}

} // namespace ondrel

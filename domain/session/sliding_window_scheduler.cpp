#include "domain/session/sliding_window_scheduler.h"

namespace ondrel {

SlidingWindowScheduler::SlidingWindowScheduler(Clock& clock, std::chrono::milliseconds window)
    : m_clock(clock), m_window(window)
{}

void SlidingWindowScheduler::onRequest(std::function<void()> flush)
{
    m_timer = m_clock.singleShot(m_window, std::move(flush));
}

void SlidingWindowScheduler::cancel()
{
    m_timer.cancel();
}

} // namespace ondrel

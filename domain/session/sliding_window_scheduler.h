#pragma once

#include "domain/session/batch_scheduler.h"
#include "platform/async/clock.h"

#include <chrono>

namespace ondrel {

// Flushes one window after the last request of a burst: every request restarts the window.
class SlidingWindowScheduler final : public BatchScheduler
{
public:
    SlidingWindowScheduler(Clock& clock, std::chrono::milliseconds window);

    void onRequest(std::function<void()> flush) override;
    void cancel() override;

private:
    Clock& m_clock;
    std::chrono::milliseconds m_window;
    Timer m_timer;
};

} // namespace ondrel

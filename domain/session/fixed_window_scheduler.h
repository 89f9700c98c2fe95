#pragma once

#include "domain/session/batch_scheduler.h"
#include "platform/async/clock.h"

#include <chrono>

namespace ondrel {

// Flushes one window after the first request of a batch; later requests do not extend it.
class FixedWindowScheduler final : public BatchScheduler
{
public:
    FixedWindowScheduler(Clock& clock, std::chrono::milliseconds window);

    void onRequest(std::function<void()> flush) override;
    void cancel() override;

private:
    Clock& m_clock;
    std::chrono::milliseconds m_window;
    Timer m_timer;
};

} // namespace ondrel

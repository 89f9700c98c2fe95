#pragma once

#include <functional>

namespace ondrel {

// Decides when a batch of collected requests is flushed. Everything runs on the event loop.
class BatchScheduler
{
public:
    virtual ~BatchScheduler() = default;

    // A request arrived; `flush` must run later, as this scheduler's policy says.
    virtual void onRequest(std::function<void()> flush) = 0;
    // Drops a scheduled flush.
    virtual void cancel() = 0;
};

} // namespace ondrel

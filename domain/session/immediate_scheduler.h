#pragma once

#include "domain/session/batch_scheduler.h"

#include <cstdint>
#include <memory>

class QObject;

namespace ondrel {

// Flushes as soon as the current turn of the event loop ends: all requests made in one turn share
// one flush. `cancel` also stops a flush already queued.
class ImmediateScheduler final : public BatchScheduler
{
public:
    ImmediateScheduler();
    ~ImmediateScheduler() override;

    void onRequest(std::function<void()> flush) override;
    void cancel() override;

private:
    // Receives the queued flush; destroying it drops a flush still queued.
    std::unique_ptr<QObject> m_anchor;
    bool m_scheduled = false;
    std::uint64_t m_generation = 0;
};

} // namespace ondrel

#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace ondrel {

// What the recorder delivered for the current take; the recording manager resets it at every
// start.
struct CapturedTake
{
    // Non-empty chunks delivered.
    std::int64_t packets = 0;
    // The longest recorder duration seen with a chunk.
    std::chrono::microseconds duration{0};
    // The recorder went idle while the take was neither finishing nor being cancelled.
    bool stoppedOnItsOwn = false;

    void reset() { *this = CapturedTake{}; }
    void onPacket(std::chrono::microseconds at)
    {
        ++packets;
        duration = std::max(duration, at);
    }
    void markStoppedOnItsOwn() { stoppedOnItsOwn = true; }
};

} // namespace ondrel

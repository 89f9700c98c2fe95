#pragma once

#include "api/http/dio_retry_policy.h"

#include <chrono>
#include <optional>

namespace ondrel {

// How the managed-request queue retries one request: the jittered exponential back-off, the
// attempt time-out and the budget of unexplained failures.
struct RetryPolicy
{
    std::chrono::milliseconds baseDelay{500};
    std::chrono::milliseconds maxDelay{30'000};
    // How long one run may take before it is abandoned as a time-out.
    std::optional<std::chrono::milliseconds> attemptTimeout = {};
    int maxAttempts = 4;

    // 500 ms to 30 s, four unknown retries, no attempt time-out of its own (the queue still
    // applies its hung-task limit).
    static RetryPolicy defaultPolicy();
    // The same with a 30 s attempt time-out.
    static RetryPolicy withTimeout();

    // The wait before retry number `attempt` (1 for the first): base × 2^(attempt−1), at most the
    // maximum, drawn between half of that and all of it, rounded to the millisecond.
    std::chrono::milliseconds delayForAttempt(int attempt, const RandomSource& random) const;

    bool operator==(const RetryPolicy&) const = default;
};

} // namespace ondrel

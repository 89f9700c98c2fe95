#include "api/resilience/retry_policy.h"

#include <algorithm>
#include <cmath>

namespace ondrel {

RetryPolicy RetryPolicy::defaultPolicy()
{
    return {};
}

RetryPolicy RetryPolicy::withTimeout()
{
    RetryPolicy policy;
    policy.attemptTimeout = std::chrono::seconds(30);
    return policy;
}

std::chrono::milliseconds RetryPolicy::delayForAttempt(int attempt,
                                                       const RandomSource& random) const
{
    const int n = std::clamp(attempt - 1, 0, 30);
    const double exponential = std::min(static_cast<double>(baseDelay.count()) * std::ldexp(1.0, n),
                                        static_cast<double>(maxDelay.count()));
    const double r = random ? std::clamp(random(), 0.0, 1.0) : 0.5;
    const double delay = exponential / 2 + r * exponential / 2;
    return std::chrono::milliseconds(std::llround(delay));
}

} // namespace ondrel

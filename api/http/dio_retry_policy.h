#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace ondrel {

// Uniform draws from [0, 1); injected so the jitter of a test run is known.
using RandomSource = std::function<double()>;
RandomSource defaultRandomSource();

// When the first client retries a failed request by itself, and how long it waits first.
class DioRetryPolicy
{
public:
    static constexpr int kMaxRetries = 5;
    static constexpr std::chrono::seconds kMaxRetryAfter{30};

    // 429, 502, 503 and 504 (500 and 501 are not retried).
    static bool isRetryableStatus(std::optional<int> status);
    // A retryable status, and a GET, or a POST whose path ends "/login".
    static bool shouldRetry(const QString& method, std::optional<int> status, const QString& path);
    // Whole seconds above 0 as given; 0 or below gives nothing; anything else that is not a whole
    // number (an HTTP date) gives 30 seconds.
    static std::optional<std::chrono::milliseconds>
    parseRetryAfter(const std::optional<QString>& header);
    // The server's wait (at most 30 s) when it gave one, else a back-off of 100, 200, 300, 500 and
    // 1,000 ms by attempt, drawn between half of it and all of it.
    static std::chrono::milliseconds delayFor(const RandomSource& random,
                                              std::optional<std::chrono::milliseconds> retryAfter,
                                              int retryCount);
};

} // namespace ondrel

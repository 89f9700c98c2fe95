#include "api/http/dio_retry_policy.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>

namespace ondrel {

RandomSource defaultRandomSource()
{
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

bool DioRetryPolicy::isRetryableStatus(std::optional<int> status)
{
    return status && (*status == 429 || *status == 502 || *status == 503 || *status == 504);
}

bool DioRetryPolicy::shouldRetry(const QString& method, std::optional<int> status,
                                 const QString& path)
{
    if (!isRetryableStatus(status)) {
        return false;
    }
    const QString verb = method.toUpper();
    return verb == QLatin1String("GET") ||
           (verb == QLatin1String("POST") && path.endsWith(QLatin1String("/login")));
}

std::optional<std::chrono::milliseconds>
DioRetryPolicy::parseRetryAfter(const std::optional<QString>& header)
{
    if (!header) {
        return std::nullopt;
    }
    const QString text = header->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const qlonglong seconds = text.toLongLong(&isNumber);
    if (!isNumber) {
        return kMaxRetryAfter;
    }
    if (seconds <= 0) {
        return std::nullopt;
    }
    // Clamped here already, so an absurd value cannot overflow the millisecond count.
    return std::chrono::seconds(std::min<qlonglong>(seconds, 24 * 3600));
}

std::chrono::milliseconds
DioRetryPolicy::delayFor(const RandomSource& random,
                         std::optional<std::chrono::milliseconds> retryAfter, int retryCount)
{
    if (retryAfter && retryAfter->count() > 0) {
        return std::min<std::chrono::milliseconds>(*retryAfter, kMaxRetryAfter);
    }
    static constexpr std::array<double, 5> kBaseMs = {100, 200, 300, 500, 1000};
    const double base = kBaseMs[std::clamp(retryCount, 0, 4)];
    const double u = std::clamp(random ? random() : 0.0, 0.0, 1.0);
    return std::chrono::milliseconds(std::llround(base / 2 + u * base / 2));
}

} // namespace ondrel

#pragma once

#include <QString>

namespace ondrel {

// The health probe's path is the one request the open circuit breaker lets through.
struct NetworkProbePaths
{
    // The query dropped and one trailing "/" removed, the last segment is exactly "health".
    static bool isProbe(const QString& path);
};

} // namespace ondrel

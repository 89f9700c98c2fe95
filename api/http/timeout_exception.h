#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <chrono>

namespace ondrel {

// Work that was given up on because it did not finish in time (a managed request's attempt, a
// health probe). Distinct from the HTTP client's own time-out kinds: no transfer is implied, so
// it is not a transport failure.
class TimeoutException final : public ErrorCause
{
public:
    explicit TimeoutException(std::chrono::milliseconds limit) : m_limit(limit) {}

    std::chrono::milliseconds limit() const { return m_limit; }
    QString toString() const override
    {
        return QStringLiteral("TimeoutException after %1 ms: the work did not complete")
            .arg(m_limit.count());
    }
    QString typeName() const override { return QStringLiteral("TimeoutException"); }

private:
    std::chrono::milliseconds m_limit;
};

} // namespace ondrel

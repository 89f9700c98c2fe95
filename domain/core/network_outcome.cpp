#include "domain/core/network_outcome.h"

#include "domain/core/date_time.h"

namespace ondrel {

QString toString(NetworkOutcomeKind kind)
{
    switch (kind) {
    case NetworkOutcomeKind::success:
        return QStringLiteral("success");
    case NetworkOutcomeKind::knownRetryable:
        return QStringLiteral("knownRetryable");
    case NetworkOutcomeKind::unknownRetryable:
        return QStringLiteral("unknownRetryable");
    case NetworkOutcomeKind::connectivity:
        return QStringLiteral("connectivity");
    case NetworkOutcomeKind::terminal:
        break;
    }
    return QStringLiteral("terminal");
}

const NetworkOutcome& NetworkOutcome::success()
{
    static const NetworkOutcome outcome;
    return outcome;
}

NetworkOutcome NetworkOutcome::of(NetworkOutcomeKind kind, const OndrelError& error,
                                  std::optional<std::chrono::milliseconds> retryAfter)
{
    return {kind, causeFrom(error), retryAfter};
}

QString NetworkOutcome::toString() const
{
    QString text = QStringLiteral("NetworkOutcome(") + ondrel::toString(kind);
    if (error) {
        text += QStringLiteral(", ") + error->toString();
    }
    if (retryAfter) {
        text += QStringLiteral(", retryAfter: ") + formatDuration(*retryAfter);
    }
    return text + QLatin1Char(')');
}

} // namespace ondrel

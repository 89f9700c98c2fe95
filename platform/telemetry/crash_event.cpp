#include "platform/telemetry/crash_event.h"

namespace ondrel::telemetry {

QString crashLevelName(CrashLevel level)
{
    switch (level) {
    case CrashLevel::debug:
        return QStringLiteral("debug");
    case CrashLevel::info:
        return QStringLiteral("info");
    case CrashLevel::warning:
        return QStringLiteral("warning");
    case CrashLevel::error:
        return QStringLiteral("error");
    case CrashLevel::fatal:
        return QStringLiteral("fatal");
    }
    return QStringLiteral("error");
}

} // namespace ondrel::telemetry

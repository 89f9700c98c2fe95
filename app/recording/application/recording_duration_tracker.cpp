#include "app/recording/application/recording_duration_tracker.h"

namespace ondrel {

QString formatRecordingDuration(std::optional<std::chrono::microseconds> duration)
{
    if (!duration) {
        return QStringLiteral("--:--");
    }
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*duration).count();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(*duration).count() - 60 * minutes;
    return QStringLiteral("%1:%2")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

} // namespace ondrel

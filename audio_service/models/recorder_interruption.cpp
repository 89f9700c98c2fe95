#include "audio_service/models/recorder_interruption.h"

namespace ondrel::audio {

QString RecorderInterruption::toString() const
{
    const QString reasonName = reason == RecorderInterruptionReason::audioFocusLoss
                                   ? QStringLiteral("audioFocusLoss")
                                   : QStringLiteral("micTakenByOtherApp");
    return QStringLiteral("RecorderInterruption(begin, ") + reasonName + QLatin1Char(')');
}

} // namespace ondrel::audio

#pragma once

#include <QString>

namespace ondrel::audio {

enum class RecorderInterruptionReason { audioFocusLoss, micTakenByOtherApp };

// An interruption of the recorder by the system or another application.
struct RecorderInterruption
{
    bool begin = true;
    RecorderInterruptionReason reason = RecorderInterruptionReason::audioFocusLoss;

    bool operator==(const RecorderInterruption&) const = default;
    // "RecorderInterruption(begin, audioFocusLoss)".
    QString toString() const;
};

} // namespace ondrel::audio

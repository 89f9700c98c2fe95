#pragma once

#include "audio_service/core/interfaces/audio_session_interface.h"
#include "audio_service/models/recorder_interruption.h"
#include "audio_service/platform_interface/types/capture_event.h"

#include <optional>

namespace ondrel::audio {

// Tells real interruptions of the recorder from those the system's own audio routing causes, and
// reports another application taking the microphone once until the capture layer says it is back.
class RecorderInterruptionFilter
{
public:
    std::optional<RecorderInterruption> onAudioSessionInterruption(const AudioSessionInterruption&);
    std::optional<RecorderInterruption> onCaptureEvent(const AudioCaptureEvent& event);

    bool isExpectingFocusLoss() const { return m_expectingFocusLoss; }
    bool isMicTaken() const { return m_micTaken; }

private:
    bool m_expectingFocusLoss = false;
    bool m_micTaken = false;
};

} // namespace ondrel::audio

#include "audio_service/core/recorder_interruption_filter.h"

namespace ondrel::audio {

std::optional<RecorderInterruption>
RecorderInterruptionFilter::onAudioSessionInterruption(const AudioSessionInterruption&)
{
    if (m_expectingFocusLoss && !m_micTaken) {
        return std::nullopt;
    }
    return RecorderInterruption{.begin = true,
                                .reason = RecorderInterruptionReason::audioFocusLoss};
}

std::optional<RecorderInterruption>
RecorderInterruptionFilter::onCaptureEvent(const AudioCaptureEvent& event)
{
    switch (event.typeIndex) {
    case 7:
    case 8:
    case 33:
    case 34:
    case 44:
        m_expectingFocusLoss = false;
        break;
    case 29:
        m_expectingFocusLoss = false;
        m_micTaken = false;
        break;
    case 30:
        m_expectingFocusLoss = true;
        break;
    case 40:
        m_micTaken = false;
        break;
    case 39:
        if (!m_micTaken) {
            m_micTaken = true;
            return RecorderInterruption{.begin = true,
                                        .reason = RecorderInterruptionReason::micTakenByOtherApp};
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace ondrel::audio

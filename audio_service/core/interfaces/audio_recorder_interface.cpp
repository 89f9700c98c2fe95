#include "audio_service/core/interfaces/audio_recorder_interface.h"

namespace ondrel::audio {

QString toString(RecorderSessionState state)
{
    switch (state) {
    case RecorderSessionState::idle:
        return QStringLiteral("RecorderSessionState.idle");
    case RecorderSessionState::initializing:
        return QStringLiteral("RecorderSessionState.initializing");
    case RecorderSessionState::recording:
        return QStringLiteral("RecorderSessionState.recording");
    case RecorderSessionState::paused:
        return QStringLiteral("RecorderSessionState.paused");
    }
    return {};
}

QString toString(RecorderStartOutcome outcome)
{
    switch (outcome) {
    case RecorderStartOutcome::started:
        return QStringLiteral("RecorderStartOutcome.started");
    case RecorderStartOutcome::throttled:
        return QStringLiteral("RecorderStartOutcome.throttled");
    case RecorderStartOutcome::alreadyActive:
        return QStringLiteral("RecorderStartOutcome.alreadyActive");
    }
    return {};
}

} // namespace ondrel::audio

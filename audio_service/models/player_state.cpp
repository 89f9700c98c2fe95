#include "audio_service/models/player_state.h"

namespace ondrel::audio {

QString toString(ProcessingState state)
{
    switch (state) {
    case ProcessingState::idle:
        return QStringLiteral("ProcessingState.idle");
    case ProcessingState::loading:
        return QStringLiteral("ProcessingState.loading");
    case ProcessingState::buffering:
        return QStringLiteral("ProcessingState.buffering");
    case ProcessingState::ready:
        return QStringLiteral("ProcessingState.ready");
    case ProcessingState::completed:
        return QStringLiteral("ProcessingState.completed");
    }
    return {};
}

} // namespace ondrel::audio

#include "data/player/player_manager/background_handler.h"

namespace ondrel {

QCoro::Task<void> BackgroundPlaybackHandler::stop()
{
    if (m_stop) {
        const auto action = m_stop;
        co_await action();
    }
}

void BackgroundPlaybackHandler::clearMedia()
{
    MediaPlaybackState state = m_playbackState.value();
    state.controls.clear();
    state.systemActions.clear();
    state.playing = false;
    state.processingState = MediaProcessingState::idle;
    state.position = audio::Duration::zero();
    m_playbackState.add(std::move(state));
}

} // namespace ondrel

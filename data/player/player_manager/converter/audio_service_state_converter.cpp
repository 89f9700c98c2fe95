#include "data/player/player_manager/converter/audio_service_state_converter.h"

#include "audio_service/core/core_audio_service.h"
#include "platform/async/clock.h"

namespace ondrel {

MediaPlaybackState AudioServiceStateConverter::convert(Values values, Clock& clock) const
{
    const audio::PlayerState current = m_audio.playerState();
    const bool playing = values.playing.value_or(current.playing);
    const audio::ProcessingState state = values.state.value_or(current.processingState);
    MediaProcessingState processing = MediaProcessingState::loading;
    switch (state) {
    case audio::ProcessingState::idle:
    case audio::ProcessingState::loading:
        processing = MediaProcessingState::loading;
        break;
    case audio::ProcessingState::buffering:
        processing = MediaProcessingState::buffering;
        break;
    case audio::ProcessingState::ready:
        processing = MediaProcessingState::ready;
        break;
    case audio::ProcessingState::completed:
        processing = MediaProcessingState::completed;
        break;
    }
    QList<MediaControl> controls;
    const bool waiting = state == audio::ProcessingState::loading ||
                         state == audio::ProcessingState::buffering || m_audio.isRecording();
    if (waiting) {
        controls = {MediaControl::play};
    } else {
        controls = {MediaControl::skipToPrevious, MediaControl::rewind};
        if (playing) {
            controls.append(MediaControl::pause);
        }
        controls.append(MediaControl::play);
        controls.append(MediaControl::skipToNext);
    }
    const audio::LivePlaybackState live = m_audio.livePlaybackState();
    return MediaPlaybackState{
        .processingState = processing,
        .playing = playing,
        .controls = controls,
        .systemActions = {MediaSystemAction::seek, MediaSystemAction::seekForward},
        .position = values.position.value_or(m_audio.playerPosition()),
        .bufferedPosition = values.bufferedPosition.value_or(m_audio.playerBufferedPosition()),
        .speed = live.kind ? live.effectiveSpeed : m_audio.playerSpeed(),
        .updateTime = clock.now()};
}

} // namespace ondrel

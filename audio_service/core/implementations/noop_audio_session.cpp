#include "audio_service/core/implementations/noop_audio_session.h"

namespace ondrel::audio {

QCoro::Task<bool> NoopAudioSessionService::check()
{
    co_return true;
}

QCoro::Task<void> NoopAudioSessionService::configure()
{
    co_return;
}

} // namespace ondrel::audio

#include "audio_service/core/implementations/subject_player_backend.h"

namespace ondrel::audio {

QCoro::Task<VoidResult> LiveSubjectPlayerBackend::seekBeforePlayback(Duration position)
{
    if (position > Duration::zero()) {
        co_return co_await seek(position);
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LiveSubjectPlayerBackend::playFromLoadedState(Duration position,
                                                                      double speed)
{
    if (position > Duration::zero()) {
        co_await seek(position);
    }
    if (speed != m_speed.value()) {
        co_await setSpeed(speed);
    }
    co_return co_await play();
}

QCoro::Task<VoidResult> LiveSubjectPlayerBackend::prepareLoadedSourceSpeed(double speed)
{
    co_return co_await setSpeed(speed);
}

} // namespace ondrel::audio

#pragma once

#include "audio_service/core/interfaces/audio_session_interface.h"

namespace ondrel::audio {

// The audio session of this platform, which has none to manage: always usable, nothing to set up,
// and its streams never emit.
class NoopAudioSessionService final : public AudioSessionServiceInterface
{
public:
    QCoro::Task<bool> check() override;
    QCoro::Task<void> configure() override;
    Stream<bool> becomingNoisyStream() override { return m_becomingNoisy.stream(); }
    Stream<AudioSessionInterruption> interruptionStream() override
    {
        return m_interruptions.stream();
    }

private:
    Subject<bool> m_becomingNoisy;
    Subject<AudioSessionInterruption> m_interruptions;
};

} // namespace ondrel::audio

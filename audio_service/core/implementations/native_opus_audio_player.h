#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/subject_player_backend.h"
#include "audio_service/platform_interface/live_opus_channel.h"

#include <memory>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// A live backend over a native live Opus player's channels. This platform has no native side for
// them, so it is never chosen here; it mirrors the libmpv live backend. Logs under
// "NativeOpusAudioPlayer".
class NativeOpusAudioPlayer final : public LiveSubjectPlayerBackend
{
public:
    static constexpr std::chrono::seconds kOpenWait{8};

    NativeOpusAudioPlayer(std::shared_ptr<LiveOpusChannel> channel, Clock& clock);
    ~NativeOpusAudioPlayer() override;

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) override;
    QCoro::Task<VoidResult> play() override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop() override;
    QCoro::Task<VoidResult> seek(Duration position) override;
    QCoro::Task<VoidResult> setSpeed(double speed) override;

    QString backendName() const override { return QStringLiteral("NativeOpusAudioPlayer"); }

private:
    void onEvent(const QVariant& event);
    void emitState();
    QCoro::Task<VoidResult> send(QString method, QVariantMap arguments = {});

    std::shared_ptr<LiveOpusChannel> m_channel;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("NativeOpusAudioPlayer")};
    Subscription m_events;
    bool m_playing = false;
    ProcessingState m_processing = ProcessingState::idle;
};

} // namespace ondrel::audio

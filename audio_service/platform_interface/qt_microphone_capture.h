#pragma once

#include "audio_service/platform_interface/microphone_capture.h"
#include "platform/async/clock.h"

#include <memory>

class QAudioSource;
class QIODevice;

namespace ondrel::audio {

// The system's default input through Qt Multimedia, read as it fills (push mode).
class QtMicrophoneCapture final : public MicrophoneCapture
{
public:
    explicit QtMicrophoneCapture(Clock& clock);
    ~QtMicrophoneCapture() override;

    Result<Stream<Result<QByteArray>>> startStream(const RecordConfig& config) override;
    Stream<Amplitude> amplitudeStream(std::chrono::milliseconds interval) override;
    VoidResult pause() override;
    VoidResult resume() override;
    Result<std::optional<QString>> stop() override;

private:
    void readAvailable();
    void closeSource();

    Clock& m_clock;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    Subject<Result<QByteArray>> m_pcm;
    LevelMeter m_level;
};

} // namespace ondrel::audio

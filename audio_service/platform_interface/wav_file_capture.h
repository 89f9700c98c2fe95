#pragma once

#include "audio_service/platform_interface/microphone_capture.h"
#include "platform/async/clock.h"

namespace ondrel::audio {

// A microphone that speaks a file: 16-bit mono PCM at 48 kHz, as a WAV file or as raw samples,
// handed out in chunks of `chunkBytes` at the pace the audio would take, on the given clock.
// When the file is used up the capture stays open and silent. For tests, and for machines
// without a microphone.
class WavFileCapture final : public MicrophoneCapture
{
public:
    struct Options
    {
        QString path = {};
        // Any size, odd sizes included: a chunk may end inside a sample.
        qsizetype chunkBytes = 4800;
    };

    WavFileCapture(Options options, Clock& clock);

    // The samples of a WAV file (16-bit PCM, mono, 48 kHz) or, when the file has no RIFF header,
    // the whole file read as such samples.
    static Result<QByteArray> readPcm(const QString& path);

    Result<Stream<Result<QByteArray>>> startStream(const RecordConfig& config) override;
    Stream<Amplitude> amplitudeStream(std::chrono::milliseconds interval) override;
    VoidResult pause() override;
    VoidResult resume() override;
    Result<std::optional<QString>> stop() override;

    // PCM bytes handed out by the running capture.
    qsizetype deliveredBytes() const { return m_offset; }

private:
    std::chrono::milliseconds chunkInterval() const;
    void deliverNext();

    Options m_options;
    Clock& m_clock;
    QByteArray m_pcm;
    qsizetype m_offset = 0;
    bool m_running = false;
    Subject<Result<QByteArray>> m_chunks;
    LevelMeter m_level;
    Timer m_chunkTimer;
};

} // namespace ondrel::audio

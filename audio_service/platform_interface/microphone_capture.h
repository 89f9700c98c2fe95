#pragma once

#include "audio_service/platform_interface/types/recording_results.h"
#include "domain/core/result.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <optional>

namespace ondrel::audio {

// How the microphone is asked to record: 16-bit PCM, mono, 48 kHz from the default input, with
// every processing of the device switched off; a system interruption pauses the capture.
struct RecordConfig
{
    int bitRate = 128000;
    int sampleRate = 48000;
    int numChannels = 1;
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
    bool pauseOnInterruption = true;

    bool operator==(const RecordConfig&) const = default;
};

// The microphone: the one part of the recording chain that needs hardware. Implementations: the
// system's default input (QtMicrophoneCapture) and a PCM/WAV file played as if spoken
// (WavFileCapture), for tests and machines without a microphone.
class MicrophoneCapture
{
public:
    virtual ~MicrophoneCapture() = default;

    // Starts a capture (stopping one that runs) and answers its chunks of PCM; a failure of the
    // running capture arrives as a failure value.
    virtual Result<Stream<Result<QByteArray>>> startStream(const RecordConfig& config) = 0;
    // Level readings of the running capture, one per `interval`.
    virtual Stream<Amplitude> amplitudeStream(std::chrono::milliseconds interval) = 0;
    virtual VoidResult pause() = 0;
    virtual VoidResult resume() = 0;
    // Ends the capture; the answer is the capture's own result text, if it has one.
    virtual Result<std::optional<QString>> stop() = 0;
};

// The level of a PCM chunk: its peak in dBFS, -160 for silence.
double peakLevelOf(QByteArrayView pcm);

// The readings a capture reports: the level of the latest chunk and the highest level so far,
// and the stream a capture hands out as its amplitudeStream.
class LevelMeter
{
public:
    void take(QByteArrayView pcm);
    void reset() { m_reading = Amplitude{.current = -160, .max = -160}; }
    Amplitude reading() const { return m_reading; }

    // The reading once per `interval` on `clock`, until stopReadings or the next call.
    Stream<Amplitude> readingsEvery(Clock& clock, std::chrono::milliseconds interval);
    void stopReadings() { m_readingTimer.cancel(); }

private:
    Amplitude m_reading{.current = -160, .max = -160};
    Subject<Amplitude> m_readings;
    Timer m_readingTimer;
};

} // namespace ondrel::audio

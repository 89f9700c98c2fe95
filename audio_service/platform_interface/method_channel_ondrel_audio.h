#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/platform_interface/microphone_capture.h"
#include "audio_service/platform_interface/ondrel_platform_interface.h"

#include <memory>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The platform object of this system: all capture goes through the microphone, and there is no
// native audio layer, so the capture and native event streams never carry anything. Chunk
// durations come from a stopwatch that stands still while the capture is paused. Logs under
// "MethodChannelOndrelAudio".
class MethodChannelOndrelAudio final : public OndrelAudioPlatform
{
public:
    static constexpr std::chrono::milliseconds kAmplitudeInterval{60};

    MethodChannelOndrelAudio(std::shared_ptr<MicrophoneCapture> microphone, Clock& clock);
    ~MethodChannelOndrelAudio() override;

    Result<Stream<RecordingResults>> stream() override;
    VoidResult pause() override;
    VoidResult resume() override;
    Result<std::optional<QString>> stop() override;
    bool lastTakeCarriedAudio() override { return true; }
    Stream<AudioCaptureEvent> captureEventStream() override { return m_captureEvents.stream(); }
    Stream<NativeAudioEvent> nativeEventStream() override { return m_nativeEvents.stream(); }

private:
    // Capture time that does not run while paused.
    class Stopwatch
    {
    public:
        explicit Stopwatch(Clock& clock) : m_clock(clock) {}
        void start();
        void stop();
        Duration elapsed() const;

    private:
        Clock& m_clock;
        Duration m_banked = Duration::zero();
        std::optional<Duration> m_runningSince;
    };

    void onChunk(const Result<QByteArray>& chunk);

    std::shared_ptr<MicrophoneCapture> m_microphone;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("MethodChannelOndrelAudio")};
    Subject<RecordingResults> m_results;
    Subject<AudioCaptureEvent> m_captureEvents;
    Subject<NativeAudioEvent> m_nativeEvents;
    Subscription m_pcm;
    Subscription m_amplitude;
    Amplitude m_lastAmplitude;
    std::optional<Stopwatch> m_stopwatch;
};

} // namespace ondrel::audio

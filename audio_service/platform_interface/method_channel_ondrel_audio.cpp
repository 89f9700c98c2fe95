#include "audio_service/platform_interface/method_channel_ondrel_audio.h"

#include "platform/async/clock.h"

namespace ondrel::audio {

void MethodChannelOndrelAudio::Stopwatch::start()
{
    if (!m_runningSince) {
        m_runningSince = m_clock.elapsed();
    }
}

void MethodChannelOndrelAudio::Stopwatch::stop()
{
    if (m_runningSince) {
        m_banked += m_clock.elapsed() - *m_runningSince;
        m_runningSince.reset();
    }
}

Duration MethodChannelOndrelAudio::Stopwatch::elapsed() const
{
    return m_banked + (m_runningSince ? m_clock.elapsed() - *m_runningSince : Duration::zero());
}

MethodChannelOndrelAudio::MethodChannelOndrelAudio(std::shared_ptr<MicrophoneCapture> microphone,
                                                   Clock& clock)
    : m_microphone(std::move(microphone)), m_clock(clock)
{}

MethodChannelOndrelAudio::~MethodChannelOndrelAudio() = default;

Result<Stream<RecordingResults>> MethodChannelOndrelAudio::stream()
{
    m_pcm.cancel();
    m_amplitude.cancel();
    m_lastAmplitude = Amplitude{};
    m_stopwatch.emplace(m_clock);
    m_stopwatch->start();

    Result<Stream<Result<QByteArray>>> pcm = m_microphone->startStream(RecordConfig{});
    if (!pcm) {
        return failure(pcm.error());
    }
    m_amplitude = m_microphone->amplitudeStream(kAmplitudeInterval)
                      .listen([this](const Amplitude& amplitude) { m_lastAmplitude = amplitude; });
    m_pcm = pcm->listen([this](const Result<QByteArray>& chunk) { onChunk(chunk); });
    return m_results.stream();
}

void MethodChannelOndrelAudio::onChunk(const Result<QByteArray>& chunk)
{
    if (!chunk) {
        m_results.add(RecordingError{.message = chunk.error().message,
                                     .reason = RecordingErrorReason::unknown,
                                     .device = {}});
        return;
    }
    m_results.add(capture::RecordingProgress{.duration = m_stopwatch ? m_stopwatch->elapsed()
                                                                     : Duration::zero(),
                                             .data = *chunk,
                                             .amplitude = m_lastAmplitude,
                                             .isFinal = false});
}

VoidResult MethodChannelOndrelAudio::pause()
{
    if (m_stopwatch) {
        m_stopwatch->stop();
    }
    return m_microphone->pause();
}

VoidResult MethodChannelOndrelAudio::resume()
{
    if (m_stopwatch) {
        m_stopwatch->start();
    }
    return m_microphone->resume();
}

Result<std::optional<QString>> MethodChannelOndrelAudio::stop()
{
    Result<std::optional<QString>> result = m_microphone->stop();
    if (m_stopwatch) {
        m_stopwatch->stop();
    }
    m_pcm.cancel();
    m_amplitude.cancel();
    return result;
}

} // namespace ondrel::audio

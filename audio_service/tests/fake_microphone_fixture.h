#pragma once

// The one stand-in of the audio tests: a microphone the test speaks into and breaks at will.

#include "audio_service/models/audio_failure.h"
#include "audio_service/platform_interface/microphone_capture.h"

#include <QStringList>
#include <memory>

namespace ondrel::audio::testing {

class FakeMicrophone final : public MicrophoneCapture
{
public:
    // What happened to the microphone, in order ("start", "pause", "resume", "stop"), shared with
    // other fakes that write into the same list.
    explicit FakeMicrophone(std::shared_ptr<QStringList> events = std::make_shared<QStringList>())
        : m_events(std::move(events))
    {}

    Result<Stream<Result<QByteArray>>> startStream(const RecordConfig& config) override
    {
        m_events->append(QStringLiteral("mic start"));
        ++starts;
        lastConfig = config;
        if (startFailure) {
            return failure(*startFailure);
        }
        isOpen = true;
        m_chunks = std::make_unique<Subject<Result<QByteArray>>>();
        return m_chunks->stream();
    }
    Stream<Amplitude> amplitudeStream(std::chrono::milliseconds interval) override
    {
        amplitudeInterval = interval;
        return m_amplitudes.stream();
    }
    VoidResult pause() override
    {
        m_events->append(QStringLiteral("mic pause"));
        return std::nullopt;
    }
    VoidResult resume() override
    {
        m_events->append(QStringLiteral("mic resume"));
        return std::nullopt;
    }
    Result<std::optional<QString>> stop() override
    {
        m_events->append(QStringLiteral("mic stop"));
        isOpen = false;
        return std::optional<QString>();
    }

    void speak(const QByteArray& pcm) { m_chunks->add(pcm); }
    void breakDown(const QString& text) { m_chunks->add(failure(audioFailure(text))); }
    void level(Amplitude amplitude) { m_amplitudes.add(amplitude); }

    int starts = 0;
    bool isOpen = false;
    std::optional<OndrelError> startFailure;
    std::optional<RecordConfig> lastConfig;
    std::chrono::milliseconds amplitudeInterval{0};

private:
    std::shared_ptr<QStringList> m_events;
    std::unique_ptr<Subject<Result<QByteArray>>> m_chunks;
    Subject<Amplitude> m_amplitudes;
};

} // namespace ondrel::audio::testing

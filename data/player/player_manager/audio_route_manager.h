#pragma once

#include "audio_service/platform_interface/types/capture_event.h"
#include "domain/core/date_time.h"
#include "platform/async/stream.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

class Clock;

// The device a capture records from.
struct AudioInput
{
    QString name = {};
    QString port = {};

    bool operator==(const AudioInput&) const = default;
};

// The route audio plays to.
struct AudioOutput
{
    QString name = {};

    bool operator==(const AudioOutput&) const = default;
};

// Who wrote a diagnostic event.
enum class AudioDebugSource { native, manager, cubit };

// "AudioDebugSource.native", ...
QString toString(AudioDebugSource source);

struct AudioDebugEvent
{
    // Local time when the event was made.
    DateTime time = {};
    QString message = {};
    QString tag = {};
    AudioDebugSource source = AudioDebugSource::manager;

    bool operator==(const AudioDebugEvent&) const = default;
    // "[tag] message".
    QString toString() const;
};

// The process's current audio input and output and a log of the last 100 audio diagnostic
// events, written by the recorder manager and the recording controller. This platform reports no
// routes: the input and output stay none and no input can be picked.
class AudioRouteManager
{
public:
    static constexpr int kMaxDebugEvents = 100;

    // `captureEvents`: the native capture layer's events, read only where inputs can be picked.
    AudioRouteManager(Clock& clock, Stream<audio::AudioCaptureEvent> captureEvents);

    // Subscribes to the capture events when inputs can be picked; at most once.
    void init();
    bool canPickInput() const { return false; }
    bool isInitialised() const { return m_initialised; }

    std::optional<AudioOutput> audioOutput() const { return m_audioOutput.value(); }
    std::optional<AudioInput> audioInput() const { return m_audioInput.value(); }
    Stream<std::optional<AudioOutput>> audioOutputStream() const { return m_audioOutput.stream(); }
    Stream<std::optional<AudioInput>> audioInputStream() const { return m_audioInput.stream(); }

    void addManagerEvent(const QString& message, const QString& tag);
    void addCubitEvent(const QString& message, const QString& tag);

    // Oldest first.
    const QList<AudioDebugEvent>& debugEvents() const { return m_debugEvents.value(); }
    // A copy of the log after every change; the current copy first.
    Stream<QList<AudioDebugEvent>> debugEventStream() const { return m_debugEvents.stream(); }

private:
    void addDebugEvent(const QString& message, const QString& tag, AudioDebugSource source);

    Clock& m_clock;
    Stream<audio::AudioCaptureEvent> m_captureEvents;
    bool m_initialised = false;
    BehaviorSubject<std::optional<AudioOutput>> m_audioOutput{std::nullopt};
    BehaviorSubject<std::optional<AudioInput>> m_audioInput{std::nullopt};
    BehaviorSubject<QList<AudioDebugEvent>> m_debugEvents{QList<AudioDebugEvent>()};
    Subscription m_captureSubscription;
};

} // namespace ondrel

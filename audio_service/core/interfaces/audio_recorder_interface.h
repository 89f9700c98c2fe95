#pragma once

#include "audio_service/events/recording_progress.h"
#include "audio_service/models/recorder_settings.h"
#include "audio_service/platform_interface/types/recording_results.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::audio {

enum class RecorderSessionState { idle, initializing, recording, paused };

// "RecorderSessionState.idle", ...
QString toString(RecorderSessionState state);

// What a start did. A refused start changes nothing, and the caller hears that it was refused.
enum class RecorderStartOutcome {
    started,
    // Less than 2 s after the previous attempt.
    throttled,
    // A take is running.
    alreadyActive,
};

// "RecorderStartOutcome.started", ...
QString toString(RecorderStartOutcome outcome);

struct RecorderStartOptions
{
    // An automatic retry after a capture error: no throttle, no test for a running take, the
    // retry count kept.
    bool isRetry = false;
    // Run (not awaited) when a capture error is to be retried.
    std::function<void()> onRetry = {};
};

// The microphone recorder: one take at a time, published page by page.
class AudioRecorderInterface
{
public:
    virtual ~AudioRecorderInterface() = default;

    // Fails when the codec library or the capture cannot start; the microphone is then not open.
    virtual Result<RecorderStartOutcome> start(const RecorderSettings& settings,
                                               RecorderStartOptions options) = 0;
    // True when paused, false when not recording or already paused.
    virtual Result<bool> pause() = 0;
    // True when resumed, false when not paused.
    virtual Result<bool> resume() = 0;
    // The capture's own stop result; the take's last page is published before this completes.
    virtual QCoro::Task<Result<std::optional<QString>>> stop() = 0;
    virtual bool lastTakeCarriedAudio() = 0;

    virtual RecorderSessionState sessionState() const = 0;
    virtual bool isRecording() const = 0;
    virtual bool isPaused() const = 0;
    bool isInitializing() const { return sessionState() == RecorderSessionState::initializing; }
    virtual Duration duration() const = 0;

    // Latest-value streams: each new listener gets the current value first.
    virtual Stream<RecorderSessionState> sessionStateStream() const = 0;
    virtual Stream<bool> isRecordingStream() const = 0;
    virtual Stream<bool> isPausedStream() const = 0;
    virtual Stream<std::optional<RecordingProgress>> progressStream() const = 0;
    // One whole Ogg page per value; none between takes.
    virtual Stream<std::optional<QByteArray>> dataStream() const = 0;
    virtual Stream<std::optional<RecordingError>> errorStream() const = 0;
};

} // namespace ondrel::audio

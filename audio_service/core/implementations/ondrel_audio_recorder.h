#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/interfaces/audio_recorder_interface.h"
#include "audio_service/core/transcoding_service.h"
#include "platform/async/completer.h"

#include <memory>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

class OndrelAudioPlatform;
class OpusLibrary;

// Runs a take: captures PCM through the platform, feeds it to the transcoder and publishes every
// page as it is made, with the take's progress, duration and state.
//
// Rules of a start: a start less than 2 s after the previous attempt (failed ones count) is
// refused as throttled, a start while a take runs as already active. The codec library is
// checked before the microphone opens, so a missing library never leaves the microphone on. A
// capture error with reason `unknown` is retried through `onRetry`: at most three times a take,
// and a further error is retried only after the retried capture delivered 2 s of audio. A
// retried start drops the previous transcoder (its encoder with it) and starts a new Ogg stream.
// Logs under "OndrelAudioRecorder".
class OndrelAudioRecorder final : public AudioRecorderInterface
{
public:
    static constexpr Duration kStartThrottle = std::chrono::seconds(2);
    static constexpr Duration kRetryProof = std::chrono::seconds(2);
    static constexpr int kMaxRetries = 3;

    // All required.
    struct Deps
    {
        std::shared_ptr<OndrelAudioPlatform> platform;
        std::shared_ptr<OpusLibrary> opusLibrary;
        std::shared_ptr<TranscodingService> transcoder;
    };

    OndrelAudioRecorder(Deps deps, Clock& clock);
    ~OndrelAudioRecorder() override;

    Result<RecorderStartOutcome> start(const RecorderSettings& settings,
                                       RecorderStartOptions options) override;
    Result<bool> pause() override;
    Result<bool> resume() override;
    QCoro::Task<Result<std::optional<QString>>> stop() override;
    bool lastTakeCarriedAudio() override;

    RecorderSessionState sessionState() const override { return m_sessionState.value(); }
    bool isRecording() const override { return m_isRecording.value(); }
    bool isPaused() const override { return m_isPaused.value(); }
    Duration duration() const override { return m_duration.value(); }

    Stream<RecorderSessionState> sessionStateStream() const override
    {
        return m_sessionState.stream();
    }
    Stream<bool> isRecordingStream() const override { return m_isRecording.stream(); }
    Stream<bool> isPausedStream() const override { return m_isPaused.stream(); }
    Stream<std::optional<RecordingProgress>> progressStream() const override
    {
        return m_progress.stream();
    }
    Stream<std::optional<QByteArray>> dataStream() const override { return m_data.stream(); }
    Stream<std::optional<RecordingError>> errorStream() const override { return m_error.stream(); }

    // Automatic retries of the current take so far.
    int retryCount() const { return m_retryCount; }

private:
    void setState(RecorderSessionState state);
    void startTranscoder();
    void listenToCapture(const Stream<RecordingResults>& capture, bool isRetry,
                         std::function<void()> onRetry);
    void onCaptureChunk(const capture::RecordingProgress& chunk, bool isRetry);
    void onCaptureError(const RecordingError& error, const std::function<void()>& onRetry);
    void resetTake();
    // A pause or resume the platform refused ends the session: logged under `operation`, the
    // capture left and the state idle; answers the refusal.
    Result<bool> endAfterRefusal(const QString& operation, const OndrelError& refused);

    Deps m_deps;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("OndrelAudioRecorder")};

    BehaviorSubject<RecorderSessionState> m_sessionState{RecorderSessionState::idle};
    BehaviorSubject<bool> m_isRecording{false};
    BehaviorSubject<bool> m_isPaused{false};
    BehaviorSubject<std::optional<RecordingProgress>> m_progress{std::nullopt};
    // Seeded in the constructor (g++ 12 warns falsely about a seed given here).
    BehaviorSubject<std::optional<QByteArray>> m_data;
    BehaviorSubject<Duration> m_duration{Duration::zero()};
    BehaviorSubject<std::optional<RecordingError>> m_error{std::nullopt};

    std::optional<Duration> m_lastStartAttempt;
    bool m_retrying = false;
    int m_retryCount = 0;
    Subscription m_pcmSubscription;
    std::shared_ptr<StreamController<QByteArray>> m_pcmInput;
    Subscription m_pageSubscription;
    std::optional<Completer<void>> m_transcodingDone;
};

} // namespace ondrel::audio

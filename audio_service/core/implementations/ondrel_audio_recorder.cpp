#include "audio_service/core/implementations/ondrel_audio_recorder.h"

#include "audio_service/core/implementations/opus_library.h"
#include "audio_service/platform_interface/ondrel_platform_interface.h"
#include "platform/async/clock.h"

#include <variant>

namespace ondrel::audio {

using namespace std::chrono_literals;

OndrelAudioRecorder::OndrelAudioRecorder(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock)
{
    m_data.add(std::nullopt);
}

OndrelAudioRecorder::~OndrelAudioRecorder() = default;

void OndrelAudioRecorder::setState(RecorderSessionState state)
{
    m_sessionState.add(state);
    m_isRecording.add(state == RecorderSessionState::recording ||
                      state == RecorderSessionState::paused);
    m_isPaused.add(state == RecorderSessionState::paused);
}

Result<RecorderStartOutcome> OndrelAudioRecorder::start(const RecorderSettings&,
                                                        RecorderStartOptions options)
{
    m_log.d(QStringLiteral("[Record]"));
    const Duration now = m_clock.elapsed();
    if (!options.isRetry && m_lastStartAttempt && now - *m_lastStartAttempt < kStartThrottle) {
        m_log.w(QStringLiteral("[Throttle] Skipping start, attempted too soon after previous"));
        return RecorderStartOutcome::throttled;
    }
    // A failed start counts as an attempt too.
    m_lastStartAttempt = now;
    if (sessionState() != RecorderSessionState::idle && !options.isRetry) {
        return RecorderStartOutcome::alreadyActive;
    }
    if (!options.isRetry) {
        m_retrying = false;
        m_retryCount = 0;
    }
    m_pcmSubscription.cancel();
    m_progress.add(std::nullopt);
    m_data.add(std::nullopt);
    m_duration.add(Duration::zero());

    // The codec before the microphone: a missing library must never leave the microphone open.
    if (Result<OpusApi> codec = m_deps.opusLibrary->ensureInitialized(); !codec) {
        return failure(codec.error());
    }

    m_log.d(QStringLiteral("[Record] Streaming recording start"));
    Result<Stream<RecordingResults>> capture = m_deps.platform->stream();
    if (!capture) {
        m_log.e(QStringLiteral("[Record] Streaming recording error"), capture.error(),
                capture.error().stackTrace.value_or(QString()));
        return failure(capture.error());
    }
    setState(RecorderSessionState::recording);
    startTranscoder();
    listenToCapture(*capture, options.isRetry, std::move(options.onRetry));
    return RecorderStartOutcome::started;
}

void OndrelAudioRecorder::startTranscoder()
{
    // A retried start replaces the previous transcoder. Cancelling its pages releases its encoder
    // at once; that stream stays without an end page, and the new one begins with its own
    // identification page.
    m_pageSubscription.cancel();
    if (m_transcodingDone) {
        m_transcodingDone->complete();
    }
    m_pcmInput = std::make_shared<StreamController<QByteArray>>();
    Completer<void> done;
    m_transcodingDone = done;
    m_pageSubscription =
        m_deps.transcoder->transcode(m_pcmInput->stream())
            .listen(
                [this, done](const Result<QByteArray>& page) mutable {
                    if (page) {
                        m_data.add(*page);
                        return;
                    }
                    m_error.add(RecordingError{.message = page.error().message,
                                               .reason = RecordingErrorReason::unknown,
                                               .device = {}});
                    done.complete();
                },
                [done]() mutable { done.complete(); });
}

void OndrelAudioRecorder::listenToCapture(const Stream<RecordingResults>& capture, bool isRetry,
                                          std::function<void()> onRetry)
{
    m_pcmSubscription = capture.listen(
        [this, isRetry, onRetry = std::move(onRetry)](const RecordingResults& result) {
            if (const auto* chunk = std::get_if<capture::RecordingProgress>(&result)) {
                onCaptureChunk(*chunk, isRetry);
            } else {
                onCaptureError(std::get<RecordingError>(result), onRetry);
            }
        });
}

void OndrelAudioRecorder::onCaptureChunk(const capture::RecordingProgress& chunk, bool isRetry)
{
    if (!chunk.data.isEmpty() && m_pcmInput && !m_pcmInput->isClosed()) {
        m_pcmInput->add(chunk.data);
    }
    m_progress.add(RecordingProgress{.duration = chunk.duration,
                                     .amplitude = chunk.amplitude.current,
                                     .isFinal = chunk.isFinal});
    m_duration.add(chunk.duration);
    // A retried capture that has delivered 2 s of audio has proved itself: its next error may be
    // retried again, while the take has retries left.
    if (isRetry && m_retrying && m_retryCount < kMaxRetries && chunk.duration >= kRetryProof) {
        m_retrying = false;
    }
}

void OndrelAudioRecorder::onCaptureError(const RecordingError& error,
                                         const std::function<void()>& onRetry)
{
    m_log.e(QStringLiteral("[Record] Streaming recording error"), textCause(error.message));
    const bool retryable = error.reason == RecordingErrorReason::unknown;
    if (m_retrying || !retryable) {
        setState(RecorderSessionState::idle);
        m_error.add(error);
        return;
    }
    m_log.e(QStringLiteral("[Record] Retrying"));
    m_retrying = true;
    ++m_retryCount;
    if (onRetry) {
        onRetry();
    }
}

Result<bool> OndrelAudioRecorder::endAfterRefusal(const QString& operation,
                                                  const OndrelError& refused)
{
    m_log.e(QStringLiteral("[") + operation + QStringLiteral("] Error"), refused,
            refused.stackTrace.value_or(QString()));
    m_pcmSubscription.cancel();
    setState(RecorderSessionState::idle);
    return failure(refused);
}

Result<bool> OndrelAudioRecorder::pause()
{
    m_log.d(QStringLiteral("[Pause]"));
    if (!isRecording()) {
        m_log.d(QStringLiteral("[Pause] Cant pause, i am not recording"));
        return false;
    }
    if (isPaused()) {
        m_log.d(QStringLiteral("[Pause] Cant pause, i am already paused"));
        return false;
    }
    if (VoidResult failed = m_deps.platform->pause()) {
        return endAfterRefusal(QStringLiteral("Pause"), *failed);
    }
    setState(RecorderSessionState::paused);
    m_log.d(QStringLiteral("[Pause] paused"));
    return true;
}

Result<bool> OndrelAudioRecorder::resume()
{
    m_log.d(QStringLiteral("[Resume]"));
    if (!isPaused()) {
        m_log.d(QStringLiteral("[Resume] Cant resume, i am not paused"));
        return false;
    }
    if (VoidResult failed = m_deps.platform->resume()) {
        return endAfterRefusal(QStringLiteral("Resume"), *failed);
    }
    setState(RecorderSessionState::recording);
    m_log.d(QStringLiteral("[Resume] resumed"));
    return true;
}

QCoro::Task<Result<std::optional<QString>>> OndrelAudioRecorder::stop()
{
    m_log.d(QStringLiteral("[Stop]"));
    Result<std::optional<QString>> result = m_deps.platform->stop();
    if (result) {
        m_log.d(QStringLiteral("[Stop] result ") + result->value_or(QStringLiteral("null")));
        // Closing the input makes the transcoder encode the padded last frame and publish the
        // last page; it is out before the data goes back to none below.
        if (m_pcmInput && !m_pcmInput->isClosed()) {
            m_pcmInput->close();
            if (m_transcodingDone) {
                Completer<void> done = *m_transcodingDone;
                co_await done.future();
            }
        }
    }
    co_await m_clock.delay(0ms);
    resetTake();
    co_return result;
}

void OndrelAudioRecorder::resetTake()
{
    m_pcmInput.reset();
    m_transcodingDone.reset();
    m_pageSubscription.cancel();
    m_data.add(std::nullopt);
    m_progress.add(std::nullopt);
    m_duration.add(Duration::zero());
    setState(RecorderSessionState::idle);
    m_pcmSubscription.cancel();
}

bool OndrelAudioRecorder::lastTakeCarriedAudio()
{
    return m_deps.platform->lastTakeCarriedAudio();
}

} // namespace ondrel::audio

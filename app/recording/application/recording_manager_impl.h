#pragma once

#include "app/recording/application/captured_take.h"
#include "app/recording/application/recording_analytics.h"
#include "app/recording/application/recording_take.h"
#include "app/recording/application/take_packet_queue.h"
#include "app/recording/application/take_writer.h"
#include "audio_service/core/core_audio_service.h"
#include "domain/library/recording_result.h"
#include "domain/messages/recording_manager.h"
#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace ondrel {

class AudioRouteManager;
class Clock;
class EarConService;
class GlobalEventPipe;
class OndrelLogger;

// What to do when the user finishes a take whose recorder no longer records.
enum class StoppedRecorderFinish { completeCapturedTake, discard };

// The one owner of the application's microphone recorder. It decides who may record (claims,
// compared by identity), starts a take into a pending message of the outgoing queue, pauses and
// resumes it, and ends it: finished, cancelled, cleaned up after a take too short to send, or
// discarded as silent. Every page the recorder delivers goes to the take's `TakeWriter` as the
// next numbered packet; a finished take ends its stream in the background, for as long as that
// takes, while the next take may already record.
//
// Takes are kept 1.5 s apart, counted from the end of the previous one, and at least 2 s after the
// previous start of the recorder (which refuses starts closer than that); should the recorder
// refuse anyway, the start answers `recorderBusy`, never success.
//
// This platform has no screen-awake facility and no audio session that can refuse: the manager
// only remembers whether the screen should stay awake.
//
// Event loop only. Made with `create`; lives as long as the application.
class RecordingManagerImpl final : public RecordingManager,
                                   public std::enable_shared_from_this<RecordingManagerImpl>
{
public:
    static constexpr std::chrono::milliseconds kGapBetweenTakes{1500};
    static constexpr std::chrono::milliseconds kRecorderStartThrottle{2000};
    static constexpr std::chrono::seconds kForcedStopLimit{5};
    static constexpr std::chrono::seconds kNextTakeDrainLimit{3};
    static constexpr std::chrono::seconds kEndOfDataLimit{60};
    static constexpr std::chrono::seconds kWritesLimit{360};
    static constexpr std::chrono::seconds kDiscardDrainLimit{3};
    static constexpr std::chrono::milliseconds kShortestTake{500};
    static constexpr std::chrono::milliseconds kResumeAfterNoisy{300};

    struct Deps
    {
        std::shared_ptr<TakePacketQueue> sendQueue;
        // Null: no diagnostic events, and the audio input is unknown.
        std::shared_ptr<AudioRouteManager> routes;
        // Null: no interface sounds.
        std::shared_ptr<EarConService> earCons;
        // Null: no tooltip events.
        std::shared_ptr<GlobalEventPipe> events;
        // Null: no product events.
        std::shared_ptr<Analytics> analytics;
        // Null: the named logger "RecordingManager".
        std::shared_ptr<OndrelLogger> logger;
    };

    // The manager with its listeners on the audio facade installed.
    static std::shared_ptr<RecordingManagerImpl> create(Deps deps, audio::CoreAudioService& audio,
                                                        Clock& clock);
    ~RecordingManagerImpl() override;

    // ---- claims and the take that holds the recorder
    // A claim for the next take, or null when a take records, is paused or is starting.
    RecorderClaimPtr claim();
    void release(const RecorderClaimPtr& claim);
    // The take holding the recorder unless it is finishing.
    std::optional<RecordingTake> busyTake() const;

    // ---- a take
    QCoro::Task<RecordingManagerError> start(PendingMessage message,
                                             std::optional<QString> conversationId,
                                             RecorderClaimPtr claim,
                                             std::optional<QString> shareLinkId = std::nullopt,
                                             std::optional<QString> surfaceSource = std::nullopt);
    QCoro::Task<void> pause();
    QCoro::Task<RecordingManagerError> resume(bool configureAudioSession = false);
    // The result of the completed take, or "Recording failed".
    QCoro::Task<Result<RecordingResult>> finish();
    QCoro::Task<void> cancel(QString reason,
                             DeleteReason deleteReason = DeleteReason::userCanceled);
    // Releases the recorder after a take too short to send; the caller deletes the message.
    QCoro::Task<void> cleanupAfterShortRecording();
    // Stores now as the time the user last pressed a record button.
    void resetLastRecordClick();

    // ---- RecordingManager (what the outgoing queue reads)
    bool isRecording() const override { return m_isRecording.value(); }
    std::optional<PendingMessage> pendingMessage() const override { return m_pendingMessage; }
    std::optional<QString> recordingMessageId() const override;
    bool isFinishingOrCanceling() const override { return m_isFinishingOrCanceling.value(); }
    bool isHeldByARecorder(const QString& messageId) const override;

    // ---- published state
    bool isPaused() const { return m_isPaused.value(); }
    bool isInterrupted() const;
    bool isStreamingRecording() const { return m_settings.has_value(); }
    bool recorderStoppedOnItsOwn() const { return m_recorderStoppedOnItsOwn; }
    Stream<bool> isRecordingStream() const { return m_isRecording.stream(); }
    Stream<bool> isPausedStream() const { return m_isPaused.stream(); }
    Stream<std::optional<audio::RecordingError>> errorStream() const { return m_error.stream(); }
    Stream<std::optional<RecordingResult>> recordingResultStream() const
    {
        return m_result.stream();
    }
    Stream<bool> isFinishingOrCancelingStream() const { return m_isFinishingOrCanceling.stream(); }
    Stream<bool> isLoadingStream() const { return m_isLoading.stream(); }
    Stream<QString> takeFinishedStream() const { return m_takeFinished.stream(); }
    Stream<std::optional<audio::RecordingProgress>> progressStream() const;
    Stream<audio::AudioSessionInterruption> interruptionStream() const;
    // Whether the screen is to stay awake (the platform has nothing to switch).
    std::optional<bool> screenAwake() const { return m_screenAwake; }
    const CapturedTake& capturedTake() const { return m_capturedTake; }

    struct Passkey
    {
    };
    RecordingManagerImpl(Passkey, Deps deps, audio::CoreAudioService& audio, Clock& clock);

private:
    void init();
    std::optional<RecordingTake> holding() const;
    std::optional<DeleteReason> refusalFor(const std::optional<RecordingTake>& holder) const;
    static QCoro::Task<RecordingManagerError> startTake(std::shared_ptr<RecordingManagerImpl> self,
                                                        PendingMessage message,
                                                        std::optional<QString> conversationId,
                                                        std::optional<QString> shareLinkId,
                                                        std::optional<QString> surfaceSource);
    RecordingManagerError unwindRefusedStart(const QString& messageId, const QString& why);
    QCoro::Task<void> takeStreamFromFinishingTakes();
    static QCoro::Task<bool> endsOfData(std::vector<std::shared_ptr<TakeWriter>> writers);
    // A task with a value, for the time limits.
    static QCoro::Task<bool> whenDone(QCoro::Task<void> task);
    QCoro::Task<RecordingManagerError> discardUnstartedTake(PendingMessage message,
                                                            DeleteReason reason);
    QCoro::Task<RecordingManagerError> unwindCanceledStart(PendingMessage message);
    QCoro::Task<RecordingManagerError> prepareAudioSession();
    void subscribeWriter(const std::shared_ptr<TakeWriter>& writer);
    void onData(const std::shared_ptr<TakeWriter>& writer, const std::optional<QByteArray>& item);
    audio::RecorderSessionState recorderReportedState() const;
    void syncRecordingFromSessionState(audio::RecorderSessionState state);
    void onRecordingStateChanged(bool recording, bool paused);
    void setWakelockSafely(bool on);
    void markStoppedOnItsOwn();
    void onSessionState(audio::RecorderSessionState state);
    void onPausedFlag(bool paused);
    QCoro::Task<void> onRecorderError(audio::RecordingError error);
    QCoro::Task<void> onBecomeNoisy();

    // ---- ends of a take
    QCoro::Task<Result<RecordingResult>> finishTake(bool playEarCon);
    QCoro::Task<Result<RecordingResult>> finishStoppedTake(bool playEarCon);
    QCoro::Task<RecordingResult> discardSilentTake(PendingMessage message,
                                                   std::shared_ptr<TakeWriter> writer,
                                                   std::chrono::microseconds duration);
    QCoro::Task<void> endStreamRetrying(QString messageId, std::optional<qint32> lastSequence);
    void handToFinisher(std::shared_ptr<TakeWriter> writer);
    static QCoro::Task<void> finishTakeStream(std::shared_ptr<RecordingManagerImpl> self,
                                              std::shared_ptr<TakeWriter> writer);
    QCoro::Task<void> awaitPacketDrain(std::shared_ptr<TakeWriter> writer);
    QCoro::Task<void> drainPacketWrites();
    // The common first steps of a cancel and a clean-up: flags up, the take's writes drained.
    QCoro::Task<void> beginTeardown();
    QCoro::Task<void> stopRecorderForTeardown();
    QCoro::Task<void> trackRecordingCompleted(QString messageId,
                                              std::chrono::microseconds duration);
    void endOperation();
    void resetError();
    void clearTakeContext();
    void postTooltipEvent(bool show);
    void addDiagnosticEvent(const QString& message, const QString& tag);
    Result<RecordingResult> recordingFailed() const;
    RecordingResult resultFor(const std::optional<PendingMessage>& message,
                              std::chrono::microseconds duration, bool discardedAsSilent) const;

    Deps m_deps;
    audio::CoreAudioService& m_audio;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    RecordingAnalytics m_analytics;
    AsyncMutex m_lock;

    std::optional<audio::RecorderSettings> m_settings;
    std::optional<PendingMessage> m_pendingMessage;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_shareLinkId;
    std::optional<QString> m_surfaceSource;
    RecorderClaimPtr m_pendingClaim;
    RecorderClaimPtr m_canceledClaim;
    DeleteReason m_canceledClaimReason = DeleteReason::userCanceled;
    std::optional<PendingMessage> m_startingMessage;
    bool m_startCanceled = false;
    DeleteReason m_startCancelReason = DeleteReason::userCanceled;
    std::shared_ptr<TakeWriter> m_currentWriter;
    QHash<QString, std::shared_ptr<TakeWriter>> m_finishingTakes;
    CapturedTake m_capturedTake;
    bool m_previousEndedWithError = false;
    // Monotonic times of the last end of a take and of the last start asked of the recorder.
    std::optional<std::chrono::microseconds> m_lastRecordingEnd;
    std::optional<std::chrono::microseconds> m_lastRecorderStart;
    audio::RecorderSessionState m_sessionState = audio::RecorderSessionState::idle;
    std::optional<bool> m_screenAwake;
    bool m_initialised = false;
    std::optional<SysTime> m_lastRecordClick;
    bool m_recorderStoppedOnItsOwn = false;
    // The take whose first page was reported.
    std::optional<QString> m_inProgressReportedFor;

    BehaviorSubject<bool> m_isRecording{false};
    BehaviorSubject<bool> m_isPaused{false};
    BehaviorSubject<std::optional<audio::RecordingError>> m_error{std::nullopt};
    BehaviorSubject<std::optional<RecordingResult>> m_result{std::nullopt};
    BehaviorSubject<bool> m_isFinishingOrCanceling{false};
    Subject<bool> m_isLoading;
    Subject<QString> m_takeFinished;
    std::vector<Subscription> m_subscriptions;
};

} // namespace ondrel

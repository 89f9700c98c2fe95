#include "app/recording/application/recording_manager_impl.h"

#include "data/player/play_queue_service/ear_con_service.h"
#include "data/player/player_manager/audio_route_manager.h"
#include "data/sync/events/global_event_pipe.h"
#include "data/sync/events/global_events.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

namespace ondrel {

using audio::RecorderSessionState;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

QString reasonName(DeleteReason reason)
{
    return enumToText(kDeleteReasonNames, reason);
}

QString errorReasonName(audio::RecordingErrorReason reason)
{
    switch (reason) {
    case audio::RecordingErrorReason::none:
        return QStringLiteral("none");
    case audio::RecordingErrorReason::routeUnstable:
        return QStringLiteral("routeUnstable");
    case audio::RecordingErrorReason::inputUnavailable:
        return QStringLiteral("inputUnavailable");
    case audio::RecordingErrorReason::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

std::shared_ptr<RecordingManagerImpl>
RecordingManagerImpl::create(Deps deps, audio::CoreAudioService& audio, Clock& clock)
{
    auto manager = std::make_shared<RecordingManagerImpl>(Passkey{}, std::move(deps), audio, clock);
    manager->init();
    return manager;
}

RecordingManagerImpl::RecordingManagerImpl(Passkey, Deps deps, audio::CoreAudioService& audio,
                                           Clock& clock)
    : m_deps(std::move(deps)), m_audio(audio), m_clock(clock),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("RecordingManager"))),
      m_analytics(m_deps.analytics)
{}

RecordingManagerImpl::~RecordingManagerImpl() = default;

// ---------------------------------------------------------------- listeners

void RecordingManagerImpl::init()
{
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    std::weak_ptr<RecordingManagerImpl> weak = weak_from_this();
    audio::CoreAudioService& facade = m_audio;
    m_subscriptions.push_back(
        facade.recorderSessionStateStream().listen([weak](RecorderSessionState state) {
            if (auto self = weak.lock()) {
                self->onSessionState(state);
            }
        }));
    m_subscriptions.push_back(facade.isRecorderPausedStream().listen([weak](bool paused) {
        if (auto self = weak.lock()) {
            self->onPausedFlag(paused);
        }
    }));
    m_subscriptions.push_back(facade.recorderErrorStream().listen(
        [weak](const std::optional<audio::RecordingError>& error) {
            auto self = weak.lock();
            if (self && error) {
                runDetached(self->onRecorderError(*error), QStringLiteral("the recorder's error"));
            }
        }));
    m_subscriptions.push_back(facade.becomeNoisyStream().listen([weak](bool) {
        auto self = weak.lock();
        if (self && self->m_audio.isRecording()) {
            runDetached(self->onBecomeNoisy(), QStringLiteral("pause for a noisy output"));
        }
    }));
}

void RecordingManagerImpl::onSessionState(RecorderSessionState state)
{
    if (state == RecorderSessionState::idle && m_sessionState != RecorderSessionState::idle) {
        markStoppedOnItsOwn();
    }
    syncRecordingFromSessionState(state);
    if (state == RecorderSessionState::recording && m_settings) {
        m_isLoading.add(false);
    }
}

void RecordingManagerImpl::onPausedFlag(bool paused)
{
    m_isPaused.add(paused);
    onRecordingStateChanged(m_sessionState != RecorderSessionState::idle, paused);
}

QCoro::Task<void> RecordingManagerImpl::onRecorderError(audio::RecordingError error)
{
    auto self = shared_from_this();
    markStoppedOnItsOwn();
    if (error.message.contains(QStringLiteral("Unable to resume recording")) &&
        m_audio.isRecording()) {
        co_await finishTake(false);
    }
    const QString reason = errorReasonName(error.reason);
    m_log->e(QStringLiteral("Audio Service Recorder Error: ") + reason,
             {.context = {{QStringLiteral("reason"), reason},
                          {QStringLiteral("errorMessage"), error.message}}});
    m_analytics.recordingError(milliseconds(0),
                               error.reason == audio::RecordingErrorReason::unknown ? error.message
                                                                                    : reason,
                               m_shareLinkId, QString(), recordingMessageId(), m_conversationId);
    m_error.add(error);
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isLoading.add(false);
    if (error.message.contains(QStringLiteral("Input node is nil"))) {
        m_previousEndedWithError = true;
    }
}

QCoro::Task<void> RecordingManagerImpl::onBecomeNoisy()
{
    auto self = shared_from_this();
    co_await pause();
    co_await m_clock.delay(kResumeAfterNoisy);
    if (isPaused()) {
        co_await resume(true);
    }
}

void RecordingManagerImpl::markStoppedOnItsOwn()
{
    if (m_pendingMessage && !isFinishingOrCanceling()) {
        m_capturedTake.markStoppedOnItsOwn();
        m_recorderStoppedOnItsOwn = true;
    }
}

RecorderSessionState RecordingManagerImpl::recorderReportedState() const
{
    const audio::CoreAudioService& facade = m_audio;
    if (facade.isRecorderPaused()) {
        return RecorderSessionState::paused;
    }
    if (facade.isRecording()) {
        return RecorderSessionState::recording;
    }
    if (facade.isRecorderInitializing()) {
        return RecorderSessionState::initializing;
    }
    return RecorderSessionState::idle;
}

void RecordingManagerImpl::syncRecordingFromSessionState(RecorderSessionState state)
{
    m_sessionState = state;
    const bool recording = state != RecorderSessionState::idle;
    m_isRecording.add(recording);
    onRecordingStateChanged(recording, m_audio.isRecorderPaused());
}

void RecordingManagerImpl::onRecordingStateChanged(bool recording, bool paused)
{
    setWakelockSafely(recording && !paused);
}

void RecordingManagerImpl::setWakelockSafely(bool on)
{
    // No screen-awake facility to switch here; the wish is kept for the platforms that have one.
    m_screenAwake = on;
}

// ---------------------------------------------------------------- claims

std::optional<RecordingTake> RecordingManagerImpl::holding() const
{
    if (m_pendingClaim) {
        return RecordingTake{.messageId = std::nullopt,
                             .owner = RecordingOwner::inApp,
                             .status = RecordingTakeStatus::starting};
    }
    if (m_startingMessage) {
        return RecordingTake{.messageId = m_startingMessage->uniqueMessageId,
                             .owner = RecordingOwner::inApp,
                             .status = RecordingTakeStatus::starting};
    }
    if (!m_pendingMessage) {
        return std::nullopt;
    }
    const audio::CoreAudioService& facade = m_audio;
    RecordingTakeStatus status = RecordingTakeStatus::starting;
    if (isFinishingOrCanceling()) {
        status = RecordingTakeStatus::finishing;
    } else if (m_previousEndedWithError) {
        status = RecordingTakeStatus::held;
    } else if (facade.isRecorderPaused()) {
        status = RecordingTakeStatus::paused;
    } else if (facade.isRecording()) {
        status = RecordingTakeStatus::recording;
    } else if (m_sessionState == RecorderSessionState::idle) {
        status = RecordingTakeStatus::held;
    }
    return RecordingTake{.messageId = m_pendingMessage->uniqueMessageId,
                         .owner = RecordingOwner::inApp,
                         .status = status};
}

std::optional<RecordingTake> RecordingManagerImpl::busyTake() const
{
    std::optional<RecordingTake> take = holding();
    if (take && take->status == RecordingTakeStatus::finishing) {
        return std::nullopt;
    }
    return take;
}

std::optional<DeleteReason>
RecordingManagerImpl::refusalFor(const std::optional<RecordingTake>& holder) const
{
    if (!holder) {
        return std::nullopt;
    }
    switch (holder->status) {
    case RecordingTakeStatus::starting:
        return DeleteReason::recordingSuperseded;
    case RecordingTakeStatus::recording:
    case RecordingTakeStatus::paused:
        return DeleteReason::recorderBusy;
    case RecordingTakeStatus::held:
    case RecordingTakeStatus::finishing:
        return std::nullopt;
    }
    return std::nullopt;
}

RecorderClaimPtr RecordingManagerImpl::claim()
{
    const std::optional<RecordingTake> holder = holding();
    if (const std::optional<DeleteReason> refused = refusalFor(holder)) {
        m_log->w(QStringLiteral("Recorder not claimed for ") +
                 enumToText(kRecordingOwnerNames, RecordingOwner::inApp) + QStringLiteral(": ") +
                 holder->toString() + QLatin1Char(' ') + reasonName(*refused));
        m_analytics.event(QStringLiteral("Recording Start Discarded"),
                          {{QStringLiteral("reason"), reasonName(*refused)}});
        return nullptr;
    }
    m_pendingClaim = std::make_shared<const RecorderClaim>(RecorderClaim{RecordingOwner::inApp});
    return m_pendingClaim;
}

void RecordingManagerImpl::release(const RecorderClaimPtr& claim)
{
    if (!claim) {
        return;
    }
    if (claim == m_canceledClaim) {
        m_canceledClaim = nullptr;
    } else if (claim == m_pendingClaim) {
        m_pendingClaim = nullptr;
    }
}

void RecordingManagerImpl::resetLastRecordClick()
{
    m_lastRecordClick = m_clock.now();
}

std::optional<QString> RecordingManagerImpl::recordingMessageId() const
{
    return m_pendingMessage ? std::optional<QString>(m_pendingMessage->uniqueMessageId)
                            : std::nullopt;
}

bool RecordingManagerImpl::isInterrupted() const
{
    return m_audio.isInterrupted();
}

Stream<std::optional<audio::RecordingProgress>> RecordingManagerImpl::progressStream() const
{
    return m_audio.recorderProgressStream();
}

Stream<audio::AudioSessionInterruption> RecordingManagerImpl::interruptionStream() const
{
    return m_audio.interruptionStream();
}

// ---------------------------------------------------------------- start

QCoro::Task<RecordingManagerError>
RecordingManagerImpl::start(PendingMessage message, std::optional<QString> conversationId,
                            RecorderClaimPtr claim, std::optional<QString> shareLinkId,
                            std::optional<QString> surfaceSource)
{
    auto self = shared_from_this();
    const QString id = message.uniqueMessageId;
    if (claim && claim == m_canceledClaim) {
        m_canceledClaim = nullptr;
        m_log->w(QStringLiteral("Recording start for ") + id +
                 QStringLiteral(" retired: its claim was canceled before the message existed"));
        co_return co_await discardUnstartedTake(message, m_canceledClaimReason);
    }
    if (!claim || claim != m_pendingClaim) {
        if (!this->claim()) {
            m_log->w(QStringLiteral("Recording start for ") + id +
                     QStringLiteral(" refused: the recorder is not free for ") +
                     enumToText(kRecordingOwnerNames, RecordingOwner::inApp));
            co_return RecordingManagerError::recorderBusy;
        }
    }
    m_pendingClaim = nullptr;
    m_startingMessage = message;
    m_startCanceled = false;
    QCoro::Task<RecordingManagerError> inner =
        startTake(self, std::move(message), std::move(conversationId), std::move(shareLinkId),
                  std::move(surfaceSource));
    const RecordingManagerError result = co_await std::move(inner);
    m_startingMessage.reset();
    m_startCanceled = false;
    co_return result;
}

QCoro::Task<RecordingManagerError>
RecordingManagerImpl::startTake(std::shared_ptr<RecordingManagerImpl> self, PendingMessage message,
                                std::optional<QString> conversationId,
                                std::optional<QString> shareLinkId,
                                std::optional<QString> surfaceSource)
{
    RecordingManagerImpl& m = *self;
    const QString id = message.uniqueMessageId;

    // 1. The gap after the previous take, long enough for the recorder's own start throttle.
    const microseconds now = m.m_clock.elapsed();
    microseconds wait{0};
    if (m.m_lastRecordingEnd && now - *m.m_lastRecordingEnd < kGapBetweenTakes) {
        wait = kGapBetweenTakes - (now - *m.m_lastRecordingEnd);
    }
    if (m.m_lastRecorderStart && now - *m.m_lastRecorderStart < kRecorderStartThrottle) {
        wait =
            std::max(wait, microseconds(kRecorderStartThrottle) - (now - *m.m_lastRecorderStart));
    }
    if (wait > microseconds(0)) {
        const milliseconds remaining = std::chrono::ceil<milliseconds>(wait);
        m.m_log->d(QStringLiteral("Enforcing ") + QString::number(remaining.count()) +
                   QStringLiteral("ms delay before allowing new recording"));
        co_await m.m_clock.delay(remaining);
    }
    if (m.m_startCanceled) {
        co_return co_await m.discardUnstartedTake(message, m.m_startCancelReason);
    }

    if (!conversationId && m.m_deps.events) {
        m.m_deps.events->notify(HideAppTooltipsEvent::i());
    }
    co_await m.takeStreamFromFinishingTakes();
    if (m.m_startCanceled) {
        co_return co_await m.discardUnstartedTake(message, m.m_startCancelReason);
    }

    m.m_pendingMessage = message;
    m.m_capturedTake.reset();
    m.m_recorderStoppedOnItsOwn = false;
    m.m_conversationId = conversationId;
    m.m_shareLinkId = shareLinkId;
    m.m_surfaceSource = surfaceSource;
    m.m_isLoading.add(true);
    m.m_error.add(std::nullopt);
    m.m_result.add(std::nullopt);

    if (m.m_previousEndedWithError) {
        m.m_log->d(QStringLiteral("Previous recording ended with error, forcing fresh start"));
        QCoro::Task<Result<std::optional<QString>>> stop = m.m_audio.stopRecording();
        std::optional<Result<std::optional<QString>>> stopped =
            co_await withTimeout(m.m_clock, std::move(stop), kForcedStopLimit);
        if (!stopped || !*stopped) {
            m.m_log->e(QStringLiteral("Error stopping recording during fresh start"),
                       {.cause = stopped ? LoggedError((*stopped).error()) : LoggedError()});
        }
        m.m_previousEndedWithError = false;
        m.syncRecordingFromSessionState(RecorderSessionState::idle);
    }

    const RecordingManagerError session = co_await m.prepareAudioSession();
    if (session != RecordingManagerError::none) {
        m.clearTakeContext();
        co_return session;
    }
    m.m_settings = audio::AudioFile::getRecorderSettings();
    if (m.m_startCanceled) {
        co_return co_await m.unwindCanceledStart(message);
    }

    {
        AsyncMutex::Lock lock = co_await m.m_lock.lock();
        if (m.m_currentWriter) {
            m.m_currentWriter->close();
            m.m_currentWriter = nullptr;
        }
        auto writer = std::make_shared<TakeWriter>(m.m_log, id, m.m_deps.sendQueue, m.m_clock);
        m.m_currentWriter = writer;
        m.subscribeWriter(writer);
    }

    m.syncRecordingFromSessionState(RecorderSessionState::initializing);
    QCoro::Task<VoidResult> stopSimple = m.m_audio.stopSimplePlayer();
    co_await std::move(stopSimple);
    m.addDiagnosticEvent(QStringLiteral("Recording started"), QStringLiteral("START"));
    m.m_capturedTake.reset();
    QCoro::Task<Result<audio::RecorderStartOutcome>> recorderStart =
        m.m_audio.startRecording(*m.m_settings);
    const Result<audio::RecorderStartOutcome> started = co_await std::move(recorderStart);
    m.m_lastRecorderStart = m.m_clock.elapsed();
    if (!started) {
        m.m_log->e(QStringLiteral("Error starting recording"), {.cause = started.error()});
        m.syncRecordingFromSessionState(RecorderSessionState::idle);
        m.m_isLoading.add(false);
        m.m_error.add(audio::RecordingError{.message = started.error().message,
                                            .reason = audio::RecordingErrorReason::unknown,
                                            .device = {}});
        if (!m.m_audio.isRecording()) {
            m.clearTakeContext();
        }
        co_return RecordingManagerError::unknown;
    }
    if (*started != audio::RecorderStartOutcome::started) {
        co_return m.unwindRefusedStart(id, audio::toString(*started));
    }
    if (m.m_startCanceled) {
        co_return co_await m.unwindCanceledStart(message);
    }

    const milliseconds sinceClick =
        m.m_lastRecordClick ? duration_cast<milliseconds>(m.m_clock.now() - *m.m_lastRecordClick)
                            : milliseconds(0);
    m.m_analytics.recordingStarted(conversationId, id, message.parentMessageGuid, shareLinkId,
                                   surfaceSource, sinceClick);
    m.m_previousEndedWithError = false;
    co_return RecordingManagerError::none;
}

RecordingManagerError RecordingManagerImpl::unwindRefusedStart(const QString& messageId,
                                                               const QString& why)
{
    // Nothing records: the caller must hear so, rather than wait for audio that never comes.
    m_log->w(QStringLiteral("Recording start for ") + messageId +
             QStringLiteral(" refused by the recorder: ") + why);
    if (m_currentWriter) {
        m_currentWriter->close();
        m_currentWriter = nullptr;
    }
    syncRecordingFromSessionState(recorderReportedState());
    m_isLoading.add(false);
    clearTakeContext();
    return RecordingManagerError::recorderBusy;
}

void RecordingManagerImpl::subscribeWriter(const std::shared_ptr<TakeWriter>& writer)
{
    std::weak_ptr<RecordingManagerImpl> weakSelf = weak_from_this();
    std::weak_ptr<TakeWriter> weakWriter = writer;
    writer->setSubscription(m_audio.recorderDataStream().listen(
        [weakSelf, weakWriter](const std::optional<QByteArray>& item) {
            auto self = weakSelf.lock();
            auto target = weakWriter.lock();
            if (self && target) {
                self->onData(target, item);
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->m_log->e(QStringLiteral("Error in recording data stream"));
            }
        }));
}

void RecordingManagerImpl::onData(const std::shared_ptr<TakeWriter>& writer,
                                  const std::optional<QByteArray>& item)
{
    if (m_inProgressReportedFor != writer->messageId()) {
        m_inProgressReportedFor = writer->messageId();
        m_analytics.recordingInProgress(m_deps.routes ? m_deps.routes->audioInput()
                                                      : std::optional<AudioInput>(),
                                        writer->messageId());
    }
    if (!item) {
        writer->onEndOfData();
        return;
    }
    if (item->isEmpty()) {
        return;
    }
    const microseconds duration = m_audio.recorderDuration();
    if (writer == m_currentWriter) {
        m_capturedTake.onPacket(duration);
    }
    writer->onChunk(*item, duration);
}

QCoro::Task<void> RecordingManagerImpl::takeStreamFromFinishingTakes()
{
    auto self = shared_from_this();
    std::vector<std::shared_ptr<TakeWriter>> waiting;
    for (const auto& writer : std::as_const(m_finishingTakes)) {
        if (!writer->reachedEndOfData()) {
            waiting.push_back(writer);
        }
    }
    if (waiting.empty()) {
        co_return;
    }
    QCoro::Task<bool> all = endsOfData(waiting);
    std::optional<bool> done = co_await withTimeout(m_clock, std::move(all), kNextTakeDrainLimit);
    if (!done) {
        m_log->e(
            QStringLiteral("A finishing take had no end of data before the next take started"));
    }
    for (const auto& writer : waiting) {
        if (writer->reachedEndOfData()) {
            continue;
        }
        m_analytics.event(QStringLiteral("Recorder Packet Drain Timeout"),
                          {{QStringLiteral("message_id"), writer->messageId()},
                           {QStringLiteral("conversation_id"), writer->conversationId()}});
        writer->close();
        writer->onEndOfData();
    }
}

QCoro::Task<bool> RecordingManagerImpl::endsOfData(std::vector<std::shared_ptr<TakeWriter>> writers)
{
    for (const auto& writer : writers) {
        Completer<void> end = writer->expectEndOfData();
        co_await end.future();
    }
    co_return true;
}

QCoro::Task<bool> RecordingManagerImpl::whenDone(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

QCoro::Task<RecordingManagerError>
RecordingManagerImpl::discardUnstartedTake(PendingMessage message, DeleteReason reason)
{
    auto self = shared_from_this();
    const QString id = message.uniqueMessageId;
    m_analytics.event(
        QStringLiteral("Recording Start Discarded"),
        {{QStringLiteral("message_id"), id}, {QStringLiteral("reason"), reasonName(reason)}});
    if (VoidResult failed = co_await m_deps.sendQueue->deleteMessage(id, reason, true)) {
        m_log->e(QStringLiteral("Failed to delete discarded take ") + id, {.cause = *failed});
    }
    co_return RecordingManagerError::discarded;
}

QCoro::Task<RecordingManagerError> RecordingManagerImpl::unwindCanceledStart(PendingMessage message)
{
    auto self = shared_from_this();
    const QString id = message.uniqueMessageId;
    m_log->w(QStringLiteral("Recording start for ") + id +
             QStringLiteral(" unwound: the take was canceled while it started"));
    m_analytics.event(QStringLiteral("Recording Start Discarded"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("reason"), reasonName(m_startCancelReason)}});
    if (m_currentWriter) {
        m_currentWriter->close();
        m_currentWriter = nullptr;
    }
    co_await stopRecorderForTeardown();
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isLoading.add(false);
    co_return RecordingManagerError::discarded;
}

QCoro::Task<RecordingManagerError> RecordingManagerImpl::prepareAudioSession()
{
    auto self = shared_from_this();
    co_await m_audio.configureDefaultAudioSession();
    const bool active = co_await m_audio.checkAudioSession();
    if (!active) {
        m_isLoading.add(false);
        m_log->e(QStringLiteral("Cant enable audio session beacuse of timeout"));
        co_return RecordingManagerError::noAudioSession;
    }
    m_analytics.audioSessionActive(true);
    co_return RecordingManagerError::none;
}

// ---------------------------------------------------------------- pause and resume

QCoro::Task<void> RecordingManagerImpl::pause()
{
    auto self = shared_from_this();
    const audio::CoreAudioService& facade = m_audio;
    if (!facade.isRecording() || facade.isRecorderPaused() || !m_pendingMessage) {
        co_return;
    }
    const PendingMessage message = *m_pendingMessage;
    m_isLoading.add(true);
    addDiagnosticEvent(QStringLiteral("Recording paused"), QStringLiteral("PAUSE"));
    if (Result<bool> paused = m_audio.pauseRecording(); !paused) {
        m_log->e(QStringLiteral("Error pausing recording"), {.cause = paused.error()});
    }
    m_analytics.recordingPaused(m_conversationId, message.uniqueMessageId,
                                message.parentMessageGuid);
    m_isLoading.add(false);
    runDetached(m_deps.sendQueue->pauseStream(message), QStringLiteral("pause a take's stream"));
}

QCoro::Task<RecordingManagerError> RecordingManagerImpl::resume(bool configureAudioSession)
{
    auto self = shared_from_this();
    if (!m_audio.isRecording()) {
        co_return RecordingManagerError::none;
    }
    const RecordingManagerError session = co_await prepareAudioSession();
    if (session != RecordingManagerError::none) {
        co_return session;
    }
    m_isLoading.add(true);
    if (m_deps.earCons) {
        co_await m_deps.earCons->stop();
    }
    if (VoidResult failed = co_await m_audio.resumeRecording(configureAudioSession)) {
        m_log->e(QStringLiteral("Error resuming recording"), {.cause = *failed});
        m_isLoading.add(false);
        co_return RecordingManagerError::unknown;
    }
    if (m_pendingMessage) {
        const PendingMessage message = *m_pendingMessage;
        m_analytics.recordingResumed(m_conversationId, message.uniqueMessageId,
                                     message.parentMessageGuid);
        m_isLoading.add(false);
        co_await m_deps.sendQueue->resumeStream(message);
    } else {
        m_isLoading.add(false);
    }
    co_return RecordingManagerError::none;
}

// ---------------------------------------------------------------- small helpers

void RecordingManagerImpl::addDiagnosticEvent(const QString& message, const QString& tag)
{
    if (m_deps.routes) {
        m_deps.routes->addManagerEvent(message, tag);
    }
}

void RecordingManagerImpl::postTooltipEvent(bool show)
{
    if (!m_deps.events) {
        return;
    }
    if (show) {
        m_deps.events->notify(ShowAppTooltipEvent::i());
    } else {
        m_deps.events->notify(HideAppTooltipsEvent::i());
    }
}

void RecordingManagerImpl::endOperation()
{
    m_isLoading.add(false);
    m_isFinishingOrCanceling.add(false);
    m_lastRecordingEnd = m_clock.elapsed();
}

void RecordingManagerImpl::resetError()
{
    m_error.add(std::nullopt);
    m_lastRecordClick = m_clock.now();
}

void RecordingManagerImpl::clearTakeContext()
{
    m_pendingMessage.reset();
    m_conversationId.reset();
    m_shareLinkId.reset();
    m_surfaceSource.reset();
}

} // namespace ondrel

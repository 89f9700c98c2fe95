// The ends of a take: finishing, completing a take whose recorder stopped by itself, discarding a
// silent one, cancelling, cleaning up after a take too short to send, and the background end of
// a finished take's stream.
#include "app/recording/application/recording_manager_impl.h"
#include "data/player/play_queue_service/ear_con_service.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/string_extensions.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

namespace ondrel {

using audio::RecorderSessionState;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

QString wholeSeconds(microseconds duration)
{
    return QString::number(duration_cast<seconds>(duration).count());
}

QString wholeMilliseconds(microseconds duration)
{
    return QString::number(duration_cast<milliseconds>(duration).count());
}

milliseconds leftUntil(microseconds deadline, microseconds now)
{
    return deadline > now ? duration_cast<milliseconds>(deadline - now) : milliseconds(0);
}

} // namespace

QCoro::Task<Result<RecordingResult>> RecordingManagerImpl::finish()
{
    return finishTake(true);
}

Result<RecordingResult> RecordingManagerImpl::recordingFailed() const
{
    return failure(OndrelError{.message = tr(QStringLiteral("recording_failed")),
                               .type = OndrelErrorType::custom,
                               .code = 0});
}

RecordingResult RecordingManagerImpl::resultFor(const std::optional<PendingMessage>& message,
                                                microseconds duration, bool discardedAsSilent) const
{
    RecordingResult result{.duration = duration, .discardedAsSilent = discardedAsSilent};
    if (message && !discardedAsSilent) {
        result.workspaceId = message->workspaceGuid;
        result.messageId = message->uniqueMessageId;
    }
    return result;
}

QCoro::Task<Result<RecordingResult>> RecordingManagerImpl::finishTake(bool playEarCon)
{
    auto self = shared_from_this();
    m_isFinishingOrCanceling.add(true);
    m_isLoading.add(true);
    audio::CoreAudioService& facade = m_audio;
    const StoppedRecorderFinish decision =
        m_pendingMessage && m_settings && m_capturedTake.packets > 1
            ? StoppedRecorderFinish::completeCapturedTake
            : StoppedRecorderFinish::discard;
    const microseconds recorderDuration = facade.recorderDuration();

    // The recorder already stopped (it resets its duration when it stops).
    if (!facade.isRecording() && recorderDuration < kShortestTake) {
        if (decision == StoppedRecorderFinish::completeCapturedTake) {
            co_return co_await finishStoppedTake(playEarCon);
        }
        endOperation();
        m_log->d(QStringLiteral("Recording was already finished"));
        co_await cancel(QStringLiteral("Recording Manager finished with isRecording false"),
                        m_capturedTake.stoppedOnItsOwn ? DeleteReason::recorderStopped
                                                       : DeleteReason::userCanceled);
        postTooltipEvent(true);
        co_return resultFor(std::nullopt, recorderDuration, false);
    }
    // Too short: the take stays open and paused; the controller cleans it up.
    if (decision == StoppedRecorderFinish::discard && recorderDuration < kShortestTake) {
        m_log->d(QStringLiteral("Recording duration is less than 500 milliseconds."));
        if (m_deps.earCons) {
            runDetached(m_deps.earCons->playRecordingPause(),
                        QStringLiteral("the recording-pause sound"));
        }
        runDetached(pause(), QStringLiteral("pause a take too short to send"));
        endOperation();
        co_return resultFor(std::nullopt, recorderDuration, false);
    }

    const microseconds duration = decision == StoppedRecorderFinish::completeCapturedTake
                                      ? std::max(m_capturedTake.duration, recorderDuration)
                                      : recorderDuration;
    m_log->d(QStringLiteral("Recording duration is ") + wholeSeconds(duration) +
             QStringLiteral(" seconds."));
    addDiagnosticEvent(QStringLiteral("Recording stopped after ") + wholeSeconds(duration) +
                           QStringLiteral("s"),
                       QStringLiteral("STOP"));
    std::shared_ptr<TakeWriter> writer = m_settings ? m_currentWriter : nullptr;
    if (writer) {
        // Asked before the stop, so the marker the stop brings is kept for the finisher.
        writer->expectEndOfData();
    }
    QCoro::Task<Result<std::optional<QString>>> stop = facade.stopRecording();
    const Result<std::optional<QString>> stopped = co_await std::move(stop);

    std::optional<OndrelError> failed;
    if (!stopped) {
        failed = stopped.error();
    } else if (!m_pendingMessage) {
        m_log->e(QStringLiteral("Recording Failed - Pending Message is null"));
    } else if (!facade.lastTakeCarriedAudio()) {
        m_log->w(
            QStringLiteral("Recording discarded: the recorder reported the take carried no audio"));
        const PendingMessage message = *m_pendingMessage;
        RecordingResult result = co_await discardSilentTake(message, writer, duration);
        endOperation();
        co_return result;
    } else {
        const PendingMessage message = *m_pendingMessage;
        const QString id = message.uniqueMessageId;
        co_await trackRecordingCompleted(id, duration);
        if (playEarCon && m_deps.earCons) {
            runDetached(m_deps.earCons->playMessageSent(),
                        QStringLiteral("the message-sent sound"));
        }
        if (writer) {
            handToFinisher(writer);
        } else {
            // Every take here is streamed; without a writer there is no last sequence to give.
            runDetached(endStreamRetrying(id, std::nullopt),
                        QStringLiteral("end a finished take's stream"));
        }
        resetError();
        const RecordingResult result = resultFor(message, duration, false);
        m_takeFinished.add(id);
        clearTakeContext();
        m_result.add(result);
        endOperation();
        co_return result;
    }

    if (failed && failed->message.contains(QStringLiteral("TimeoutException"))) {
        m_analytics.event(QStringLiteral("Web Recorder Stop Timeout"));
    } else {
        m_log->e(QStringLiteral("Recording Failed"),
                 {.cause = failed ? LoggedError(*failed) : LoggedError()});
    }
    m_isLoading.add(false);
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isPaused.add(false);
    m_isFinishingOrCanceling.add(false);
    m_lastRecordingEnd = m_clock.elapsed();
    co_return recordingFailed();
}

QCoro::Task<Result<RecordingResult>> RecordingManagerImpl::finishStoppedTake(bool playEarCon)
{
    auto self = shared_from_this();
    const PendingMessage message = *m_pendingMessage;
    const QString id = message.uniqueMessageId;
    const microseconds captured = m_capturedTake.duration;
    m_log->w(QStringLiteral("Recorder stopped before Done; completing the ") +
             wholeSeconds(captured) + QStringLiteral("s already captured"));
    m_analytics.event(QStringLiteral("Recording Completed After Recorder Stop"),
                      {{QStringLiteral("message_id"), id},
                       {QStringLiteral("conversation_id"), m_conversationId},
                       {QStringLiteral("duration_ms"), wholeMilliseconds(captured)},
                       {QStringLiteral("packets_total"), QString::number(m_capturedTake.packets)}});

    std::shared_ptr<TakeWriter> writer = m_currentWriter;
    if (writer) {
        writer->expectEndOfData();
    }
    co_await stopRecorderForTeardown();
    Result<RecordingResult> out = recordingFailed();
    if (m_audio.lastTakeCarriedAudio()) {
        co_await trackRecordingCompleted(id, captured);
        if (playEarCon && m_deps.earCons) {
            runDetached(m_deps.earCons->playMessageSent(),
                        QStringLiteral("the message-sent sound"));
        }
        VoidResult ended;
        if (writer) {
            handToFinisher(writer);
        } else {
            ended = co_await m_deps.sendQueue->endStream(id, EndStreamReason::recordingFinished,
                                                         std::nullopt);
        }
        if (ended) {
            m_log->e(QStringLiteral("Completing a stopped take failed"), {.cause = *ended});
        } else {
            const RecordingResult result = resultFor(message, captured, false);
            m_takeFinished.add(id);
            clearTakeContext();
            resetError();
            m_result.add(result);
            out = result;
        }
    } else {
        m_log->w(QStringLiteral(
            "Stopped take discarded: the recorder reported the take carried no audio"));
        out = co_await discardSilentTake(message, writer, captured);
    }
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isPaused.add(false);
    endOperation();
    co_return out;
}

QCoro::Task<RecordingResult>
RecordingManagerImpl::discardSilentTake(PendingMessage message, std::shared_ptr<TakeWriter> writer,
                                        microseconds duration)
{
    auto self = shared_from_this();
    const QString id = message.uniqueMessageId;
    if (writer) {
        co_await awaitPacketDrain(writer);
        writer->close();
        if (writer == m_currentWriter) {
            m_currentWriter = nullptr;
        }
    }
    if (VoidResult failed =
            co_await m_deps.sendQueue->deleteMessage(id, DeleteReason::silentAudio, false)) {
        m_log->e(QStringLiteral("Failed to delete the silent take ") + id, {.cause = *failed});
    }
    postTooltipEvent(true);
    resetError();
    m_takeFinished.add(id);
    clearTakeContext();
    co_return resultFor(message, duration, true);
}

void RecordingManagerImpl::handToFinisher(std::shared_ptr<TakeWriter> writer)
{
    const QString id = writer->messageId();
    if (m_finishingTakes.contains(id)) {
        return;
    }
    m_finishingTakes.insert(id, writer);
    if (writer == m_currentWriter) {
        m_currentWriter = nullptr;
    }
    writer->setConversationId(m_conversationId);
    runDetached(finishTakeStream(shared_from_this(), std::move(writer)),
                QStringLiteral("end a finished take's stream"));
}

QCoro::Task<void> RecordingManagerImpl::finishTakeStream(std::shared_ptr<RecordingManagerImpl> self,
                                                         std::shared_ptr<TakeWriter> writer)
{
    RecordingManagerImpl& m = *self;
    const QString id = writer->messageId();
    const AnalyticsData drainData{{QStringLiteral("message_id"), id},
                                  {QStringLiteral("conversation_id"), writer->conversationId()}};
    Completer<void> end = writer->expectEndOfData();
    QCoro::Task<bool> endWait = whenDone(end.future());
    const std::optional<bool> ended =
        co_await withTimeout(m.m_clock, std::move(endWait), kEndOfDataLimit);
    if (!ended) {
        m.m_log->e(QStringLiteral("Recorder did not report end of data within 60s; ending the "
                                  "take with what it delivered"));
        m.m_analytics.event(QStringLiteral("Recorder Packet Drain Timeout"), drainData);
    }
    writer->close();
    QCoro::Task<bool> writesWait = whenDone(writer->written());
    const std::optional<bool> written =
        co_await withTimeout(m.m_clock, std::move(writesWait), kWritesLimit);
    if (!written) {
        m.m_log->e(QStringLiteral("Recorder packet writes did not finish; ending the take with "
                                  "what is stored"),
                   {.context = {{QStringLiteral("messageId"), id}}});
        m.m_analytics.event(QStringLiteral("Recorder Packet Drain Timeout"), drainData);
    }
    const std::optional<qint32> lastSequence =
        writer->gaveUp() || writer->nextSequence() == 0
            ? std::nullopt
            : std::optional<qint32>(qint32(writer->nextSequence() - 1));
    co_await m.endStreamRetrying(id, lastSequence);
    m.m_finishingTakes.remove(id);
}

QCoro::Task<void> RecordingManagerImpl::endStreamRetrying(QString messageId,
                                                          std::optional<qint32> lastSequence)
{
    std::shared_ptr<TakePacketQueue> queue = m_deps.sendQueue;
    std::shared_ptr<OndrelLogger> log = m_log;
    std::function<QCoro::Task<VoidResult>()> action = [queue, messageId, lastSequence] {
        return queue->endStream(messageId, EndStreamReason::recordingFinished, lastSequence);
    };
    std::function<void(const OndrelError&)> giveUp = [log, messageId](const OndrelError& error) {
        log->e(QStringLiteral("Gave up ending a finished take"),
               {.cause = error, .context = {{QStringLiteral("messageId"), messageId}}});
    };
    TakeWriter::RetryOptions options{.onFailure = [log](const OndrelError& error) {
        log->w(QStringLiteral("Ending a finished take failed; retrying"), {.ex = error});
    }};
    return TakeWriter::retryWithBackoff(m_clock, std::move(action), std::move(giveUp),
                                        std::move(options));
}

QCoro::Task<void> RecordingManagerImpl::awaitPacketDrain(std::shared_ptr<TakeWriter> writer)
{
    auto self = shared_from_this();
    const microseconds deadline = m_clock.elapsed() + microseconds(kDiscardDrainLimit);
    Completer<void> end = writer->expectEndOfData();
    QCoro::Task<bool> endWait = whenDone(end.future());
    const std::optional<bool> ended =
        co_await withTimeout(m_clock, std::move(endWait), leftUntil(deadline, m_clock.elapsed()));
    if (!ended) {
        m_log->e(QStringLiteral("Recorder did not report end of data within 3s"));
        m_analytics.event(QStringLiteral("Recorder Packet Drain Timeout"),
                          {{QStringLiteral("message_id"), writer->messageId()},
                           {QStringLiteral("conversation_id"), m_conversationId}});
    }
    QCoro::Task<bool> writesWait = whenDone(writer->written());
    const std::optional<bool> written = co_await withTimeout(
        m_clock, std::move(writesWait), leftUntil(deadline, m_clock.elapsed()));
    if (!written) {
        m_log->e(QStringLiteral("Recorder packet writes did not drain within the 3s drain budget"));
    }
}

QCoro::Task<void> RecordingManagerImpl::drainPacketWrites()
{
    auto self = shared_from_this();
    std::shared_ptr<TakeWriter> writer = m_currentWriter;
    if (!writer) {
        co_return;
    }
    QCoro::Task<bool> writesWait = whenDone(writer->written());
    const std::optional<bool> written =
        co_await withTimeout(m_clock, std::move(writesWait), kDiscardDrainLimit);
    if (!written) {
        m_log->e(
            QStringLiteral("Recorder packet writes did not drain within 3s before discarding"));
        m_analytics.event(QStringLiteral("Recorder Packet Drain Timeout"),
                          {{QStringLiteral("message_id"), writer->messageId()},
                           {QStringLiteral("conversation_id"), m_conversationId}});
    }
}

QCoro::Task<void> RecordingManagerImpl::stopRecorderForTeardown()
{
    auto self = shared_from_this();
    QCoro::Task<Result<std::optional<QString>>> stop = m_audio.stopRecording();
    const std::optional<Result<std::optional<QString>>> stopped =
        co_await withTimeout(m_clock, std::move(stop), kForcedStopLimit);
    if (stopped && !*stopped) {
        const OndrelError& error = (*stopped).error();
        if (error.message.contains(QStringLiteral("TimeoutException"))) {
            m_analytics.event(QStringLiteral("Web Recorder Stop Timeout"));
        } else {
            m_log->e(QStringLiteral("Recorder stop failed during teardown"), {.cause = error});
        }
    }
}

QCoro::Task<void> RecordingManagerImpl::trackRecordingCompleted(QString messageId,
                                                                microseconds duration)
{
    const QString ms = wholeMilliseconds(duration);
    return m_deps.sendQueue->trackRecordingCompleted(
        std::move(messageId), m_conversationId.value_or(QStringLiteral("none")), ms, ms,
        m_shareLinkId.value_or(QString()), m_surfaceSource.value_or(QString()));
}

QCoro::Task<void> RecordingManagerImpl::beginTeardown()
{
    auto self = shared_from_this();
    m_isFinishingOrCanceling.add(true);
    postTooltipEvent(true);
    resetError();
    m_isLoading.add(true);
    if (m_currentWriter) {
        m_currentWriter->close();
        co_await drainPacketWrites();
        m_currentWriter = nullptr;
    }
}

QCoro::Task<void> RecordingManagerImpl::cancel(QString reason, DeleteReason deleteReason)
{
    auto self = shared_from_this();
    if (m_startingMessage) {
        m_startCanceled = true;
        m_startCancelReason = deleteReason;
    }
    if (m_pendingClaim) {
        m_canceledClaim = m_pendingClaim;
        m_pendingClaim = nullptr;
        m_canceledClaimReason = deleteReason;
    }
    co_await beginTeardown();
    m_analytics.event(
        QStringLiteral("Recording Canceled"),
        {{QStringLiteral("message_id"), recordingMessageId()}, {QStringLiteral("reason"), reason}});
    if (m_pendingMessage) {
        const QString id = m_pendingMessage->uniqueMessageId;
        if (VoidResult failed = co_await m_deps.sendQueue->deleteMessage(id, deleteReason, true)) {
            m_log->e(QStringLiteral("Cancel failed unexpectedly"), {.cause = *failed});
        }
        clearTakeContext();
    }

    co_await stopRecorderForTeardown();
    m_isLoading.add(false);
    m_previousEndedWithError = false;
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isPaused.add(false);
    m_isFinishingOrCanceling.add(false);
    m_lastRecordingEnd = m_clock.elapsed();
}

QCoro::Task<void> RecordingManagerImpl::cleanupAfterShortRecording()
{
    auto self = shared_from_this();
    co_await beginTeardown();
    co_await stopRecorderForTeardown();
    clearTakeContext();
    syncRecordingFromSessionState(RecorderSessionState::idle);
    m_isPaused.add(false);
    m_isLoading.add(false);
    m_previousEndedWithError = false;
    m_isFinishingOrCanceling.add(false);
    m_lastRecordingEnd = m_clock.elapsed();
}

bool RecordingManagerImpl::isHeldByARecorder(const QString& messageId) const
{
    return (m_pendingMessage && m_pendingMessage->uniqueMessageId == messageId) ||
           m_finishingTakes.contains(messageId);
}

} // namespace ondrel

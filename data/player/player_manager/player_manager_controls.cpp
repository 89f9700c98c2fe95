// The player manager following the main player while a message is loaded (state, position and
// duration events, completion) and the controls screens and shortcuts call.
#include "data/player/player_manager/audio_address.h"
#include "data/player/player_manager/converter/audio_service_state_converter.h"
#include "data/player/player_manager/player_log_text.h"
#include "data/player/player_manager/player_manager.h"
#include "data/player/player_manager/tts_service.h"
#include "data/preferences/local_repository.h"
#include "data/sync/listeners/set_message_listener.h"
#include "platform/async/detached.h"

#include <cmath>

namespace ondrel {

using audio::Duration;
using audio::ProcessingState;
using player_text::boolText;
using player_text::msOf;
using player_text::shortId;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

// ---- player events

QCoro::Task<void> PlayerManager::initializeStreams(QString messageId)
{
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    m_durationSubscription.cancel();
    m_durationSubscription = m_deps.audio->playerDurationStream().listen([weak](Duration d) {
        if (auto self = weak.lock()) {
            self->onAudioDurationChange(d);
        }
    });
    m_positionSubscription.cancel();
    m_positionSubscription =
        m_deps.audio->playerPositionStream().listen([weak, messageId](Duration position) {
            if (auto self = weak.lock()) {
                self->onAudioPositionChanged(messageId, position);
            }
        });
    m_stateSubscription.cancel();
    m_stateSubscription = m_deps.audio->playerStateStream().listen(
        [weak, messageId](const audio::PlayerState& state) {
            if (auto self = weak.lock()) {
                runDetached(self->onAudioStateChanged(messageId, state),
                            QStringLiteral("onAudioStateChanged"));
            }
        });
    co_return;
}

QCoro::Task<void> PlayerManager::onAudioStateChanged(QString messageId, audio::PlayerState state)
{
    const auto keep = shared_from_this();
    if (!m_isAudioLoaded.value()) {
        co_return;
    }
    if (m_deps.listener) {
        runDetached(
            m_deps.listener->call(state.playing, messageId,
                                  duration_cast<milliseconds>(m_deps.audio->playerPosition())),
            QStringLiteral("SetMessageListener"));
    }
    const bool buffering = state.processingState == ProcessingState::loading ||
                           state.processingState == ProcessingState::buffering;
    // The engine reports the end of a message as not playing any more: the message completed when
    // it reached its end while playing.
    const bool complete = state.processingState == ProcessingState::completed &&
                          (state.playing || m_isAudioPlaying.value() || m_isAudioCompleted.value());
    m_log->d(QStringLiteral("[Diag] AudioState message=") + shortId(messageId) +
             QStringLiteral(" playing=") + boolText(state.playing) +
             QStringLiteral(" processing=") + audio::toString(state.processingState) +
             QStringLiteral(" complete=") + boolText(complete) + QStringLiteral(" pos=") +
             QString::number(msOf(m_deps.audio->playerPosition())) + QStringLiteral("ms dur=") +
             QString::number(msOf(m_deps.audio->playerDuration())) +
             QStringLiteral("ms buffered=") +
             QString::number(msOf(m_deps.audio->playerBufferedPosition())) +
             QStringLiteral("ms source=") + describeSource(m_audioSource.value()));
    setIfChanged(m_isAudioPlaying, state.playing);
    setIfChanged(m_isAudioBuffering, buffering);
    setIfChanged(m_isAudioCompleted, complete);
    if (state.playing) {
        m_pausedAtEnd = false;
    }
    const bool buttonWasPlay = m_state.value().playButtonState == PlayButtonState::play;
    MessageState messageState = MessageState::paused;
    switch (state.processingState) {
    case ProcessingState::idle:
        messageState = MessageState::paused;
        break;
    case ProcessingState::loading:
    case ProcessingState::buffering:
        messageState = MessageState::buffering;
        break;
    case ProcessingState::ready:
    case ProcessingState::completed:
        messageState = buttonWasPlay ? MessageState::paused : MessageState::playing;
        break;
    }
    publishState({.playButtonState =
                      state.playing || buffering ? PlayButtonState::pause : PlayButtonState::play,
                  .messageState = messageState,
                  .playing = state.playing,
                  .buffering = buffering});
    if (state.playing) {
        m_mediaStopped = false;
    }
    if (m_deps.backgroundHandler && !m_mediaStopped) {
        m_deps.backgroundHandler->setPlaybackState(
            AudioServiceStateConverter(*m_deps.audio).convert({}, m_deps.clock));
    }
    if (!complete) {
        co_return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    const qint64 expected = selected ? selected->durationMs : 0;
    const QString positions =
        QStringLiteral(" pos=") + QString::number(msOf(m_deps.audio->playerPosition())) +
        QStringLiteral("ms dur=") + QString::number(msOf(m_deps.audio->playerDuration())) +
        QStringLiteral("ms expectedDur=") + QString::number(expected) + QStringLiteral("ms");
    if (m_deps.audio->isSpuriousEarlyPlaybackComplete(milliseconds(expected))) {
        m_log->w(QStringLiteral("[Diag] Spurious early complete on Windows HLS for ") +
                 shortId(messageId) + positions + QStringLiteral(" — retrying load"));
        co_await onAudioLoadError(
            OndrelError{.message = QStringLiteral("Windows HLS completed with zero playback"),
                        .cause =
                            textCause(QStringLiteral("Windows HLS completed with zero playback"))},
            m_executionId, messageId);
        co_return;
    }
    m_log->d(QStringLiteral("[Diag] Triggering OnAudioComplete for ") + shortId(messageId) +
             positions + QStringLiteral(" source=") + describeSource(m_audioSource.value()));
    if (selected) {
        saveMessageHeard(*selected, m_duration.value(), true);
    }
    if (selected && m_deps.tts && m_deps.tts->isAvailable()) {
        if (selected->forwardId && !selected->forwardId->isEmpty()) {
            co_await playTTS(co_await m_deps.tts->getTextFromMessageForward(*selected));
        } else if (selected->hasAttachments()) {
            co_await m_deps.tts->speak(
                co_await m_deps.tts->getTextFromAttachmentMessage(*selected));
        }
    }
    co_await onAudioComplete(false);
}

void PlayerManager::onAudioPositionChanged(QString messageId, Duration position)
{
    if (!m_isAudioLoaded.value()) {
        return;
    }
    const audio::PlayerState playerState = m_deps.audio->playerState();
    if (m_awaitingFirstProgress && playerState.playing) {
        m_awaitingFirstProgress = false;
        const audio::AudioSourcePtr source = m_audioSource.value();
        trackPlayback(
            QStringLiteral("Playback Started Progressing"), messageId, source,
            {{QStringLiteral("from_cache"), boolText(m_fromCache)},
             {QStringLiteral("speed"), QString::number(m_deps.audio->playerSpeed())},
             {QStringLiteral("start_time_ms"),
              QString::number(msOf(m_deps.clock.elapsed() - m_firstProgressWatch))},
             {QStringLiteral("playing"), boolText(playerState.playing)},
             {QStringLiteral("position_ms"), QString::number(msOf(position))},
             {QStringLiteral("processing_state"), audio::toString(playerState.processingState)}});
    }
    m_currentPosition.add(position);
    const bool buffering = playerState.processingState == ProcessingState::loading ||
                           playerState.processingState == ProcessingState::buffering;
    if (buffering != m_state.value().buffering) {
        publishState({.buffering = buffering});
    }
}

void PlayerManager::onAudioDurationChange(Duration duration)
{
    if (!m_isAudioLoaded.value()) {
        return;
    }
    m_duration.add(duration);
    if (const std::optional<Message> selected = m_selectedMessage.value()) {
        const qint64 client = msOf(duration);
        track(QStringLiteral("Player Msg Duration Difference"),
              {{QStringLiteral("client_duration_ms"), QString::number(client)},
               {QStringLiteral("server_duration_ms"), QString::number(selected->durationMs)},
               {QStringLiteral("duration_difference_ms"),
                QString::number(client - selected->durationMs)}});
    }
}

QCoro::Task<void> PlayerManager::onAudioComplete(bool skippedNoAudio)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[OnAudioComplete]"));
    if (const std::optional<Message> selected = m_selectedMessage.value()) {
        if (skippedNoAudio) {
            m_log->d(QStringLiteral("[OnAudioComplete] Message skipped with no audio: ") +
                     shortId(selected->messageId));
            m_skippedUnplayable.add(*selected);
        } else {
            m_log->d(QStringLiteral("[OnAudioComplete] Message completed: ") +
                     shortId(selected->messageId) + QStringLiteral(", labelIds=[") +
                     selected->labelIds.join(QStringLiteral(", ")) + u']');
            m_completedMessage.add(*selected);
        }
    }
    if (nextMessage()) {
        co_await playNextMessageTo(std::nullopt);
        co_return;
    }
    publishState({.playing = false, .buffering = false});
    m_playRequested = false;
    m_log->d(QStringLiteral("There is no next message"));
    const std::optional<Message> selected = m_selectedMessage.value();
    const QString route = currentRoute();
    const bool memoOnHome = selected && selected->isVoiceMemo() &&
                            (route.contains(QLatin1String("/a/home")) ||
                             route.contains(QLatin1String("/a/player")) || route.isEmpty());
    if (isLiveSetAside()) {
        co_await handBackToLive();
    } else if (canWaitAfter(selected)) {
        co_await enterToWaitingRoom(false);
    } else if (memoOnHome || m_sharedMessage.value()) {
        co_await pauseAtEnd();
    } else if (!m_shareLinkId.value()) {
        co_await closeOrHandBackToLive(std::nullopt);
    } else {
        co_await pauseAtEnd();
        co_await seek(Duration::zero());
    }
}

QCoro::Task<void> PlayerManager::pauseAtEnd()
{
    (void)co_await m_deps.audio->pausePlayer();
    (void)co_await m_deps.audio->seekPlayer(Duration::zero());
    m_pausedAtEnd = true;
    publishState({.playButtonState = PlayButtonState::play,
                  .messageState = MessageState::paused,
                  .playing = false,
                  .buffering = false});
}

// ---- controls

QCoro::Task<void> PlayerManager::pause()
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[Pause]"));
    if (isUsingTts()) {
        co_await m_deps.tts->pause();
        m_ttsPaused = true;
        co_return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    if (selected && !m_isAudioCompleted.value()) {
        saveMessageHeard(*selected, m_currentPosition.value(), false);
    }
    if (isWaiting(m_phase.value())) {
        setWaitHeld(true);
        co_return;
    }
    if (!m_hasAudioSource) {
        publishState({.playButtonState = PlayButtonState::pause,
                      .messageState = MessageState::initializing,
                      .playing = false,
                      .buffering = false});
        co_return;
    }
    if ((!selected || m_loadedMessageId != selected->messageId) && !m_sharedMessage.value()) {
        co_await reload();
        co_return;
    }
    if (m_isAudioLoaded.value()) {
        if (m_deps.audio->playerState().playing) {
            track(QStringLiteral("Playback Pause Called"),
                  {{QStringLiteral("message_id"), m_loadedMessageId},
                   {QStringLiteral("position_ms"),
                    QString::number(msOf(m_deps.audio->playerPosition()))}});
            (void)co_await m_deps.audio->pausePlayer();
        }
    } else {
        publishState({.playButtonState = PlayButtonState::play});
    }
    m_userPaused = true;
    publishState({.isPaused = true});
}

// The options decide whether a queue held at the end of its message moves on.
QCoro::Task<void> PlayerManager::resume(ResumeOptions options)
{
    const auto keep = shared_from_this();
    m_pausedForRecordingId.reset();
    if (!options.wasPlaying && isHeldAtEnd() && !options.fromMessageInfo) {
        endHolds();
        m_userPaused = false;
        co_await playNextMessageTo(std::nullopt);
        co_return;
    }
    m_userPaused = false;
    m_autoPlay = true;
    m_playRequested = false;
    if (isWaiting(m_phase.value())) {
        setWaitHeld(false);
        co_return;
    }
    if (m_languageChanged) {
        co_await reload();
        m_languageChanged = false;
        co_return;
    }
    if (!m_hasAudioSource) {
        publishState({.playButtonState = PlayButtonState::play,
                      .messageState = MessageState::initializing,
                      .playing = false,
                      .buffering = false});
        co_return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    const std::optional<SharedMessage> shared = m_sharedMessage.value();
    if (!validatePlayMessage(selected, shared)) {
        co_return;
    }
    const ResolvedInfo resolved = co_await resolveMessageInfo(selected, shared);
    const audio::AudioSourcePtr source =
        co_await calculateAudioSourceForMessage(resolved.audioMessage, resolved.info);
    const bool sameMessage = (selected && m_loadedMessageId == selected->messageId) || shared;
    if (isLoadedSource(source, m_audioSource.value()) && sameMessage && m_isAudioLoaded.value()) {
        if (m_deps.audio->playerState().playing) {
            co_return;
        }
        if (!m_isAudioBuffering.value()) {
            track(QStringLiteral("Playback Resume Called"),
                  {{QStringLiteral("message_id"), m_loadedMessageId},
                   {QStringLiteral("isResume"), boolText(true)},
                   {QStringLiteral("position_ms"),
                    QString::number(msOf(m_deps.audio->playerPosition()))}});
            (void)co_await m_deps.audio->play(m_deps.audio->playerPosition(),
                                              calculateSpeedValue());
            co_return;
        }
    }
    co_await reload();
}

QCoro::Task<void> PlayerManager::resumeAfterInterruption()
{
    const auto keep = shared_from_this();
    if (m_deps.audio->playerState().processingState != ProcessingState::idle) {
        co_await resume({.wasPlaying = true});
        co_return;
    }
    m_log->d(QStringLiteral("[Resume] source stopped while interrupted; reloading"));
    m_userPaused = false;
    m_autoPlay = true;
    m_playRequested = false;
    co_await reload();
}

QCoro::Task<void> PlayerManager::togglePlayPause(bool fromMessageInfo)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[TogglePlayPause]"));
    if (!m_selectedMessage.value() && !m_sharedMessage.value() && !isWaiting(m_phase.value())) {
        co_return;
    }
    if (isUsingTts()) {
        co_await togglePlayPauseWhenUsingTTS();
        co_return;
    }
    if (const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value())) {
        setWaitHeld(!waiting->held);
        co_return;
    }
    if (m_hasAudioSource) {
        const bool playing = m_isAudioLoaded.value()
                                 ? m_deps.audio->playerState().playing
                                 : m_state.value().playButtonState == PlayButtonState::pause;
        if (playing) {
            co_await pause();
        } else {
            co_await resume({.fromMessageInfo = fromMessageInfo});
        }
        co_return;
    }
    const PlayButtonState flipped = m_state.value().playButtonState == PlayButtonState::play
                                        ? PlayButtonState::pause
                                        : PlayButtonState::play;
    publishState({.playButtonState = flipped,
                  .messageState = MessageState::initializing,
                  .playing = false,
                  .buffering = false});
}

QCoro::Task<void> PlayerManager::seek(Duration position)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[Seek] New position: ") + QString::number(msOf(position)) +
             QStringLiteral("ms"));
    m_userSought = true;
    const std::optional<Message> selected = m_selectedMessage.value();
    if (selected) {
        saveMessageHeard(*selected, m_currentPosition.value(), false);
    }
    if (!validatePlayMessage(selected, m_sharedMessage.value())) {
        co_return;
    }
    track(QStringLiteral("Playback Seek Called"),
          {{QStringLiteral("message_id"), m_loadedMessageId},
           {QStringLiteral("seek_position_ms"), QString::number(msOf(position))}});
    m_currentPosition.add(position);
    if (!m_isAudioLoaded.value()) {
        m_initialPosition = position;
    }
    (void)co_await m_deps.audio->seekPlayer(position);
}

QCoro::Task<void> PlayerManager::rewind(std::optional<int> seconds)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[Rewind]"));
    const std::optional<Message> selected = m_selectedMessage.value();
    if (selected && !m_isAudioCompleted.value()) {
        saveMessageHeard(*selected, m_currentPosition.value(), false);
    }
    const Duration step = std::chrono::seconds(seconds.value_or(5));
    if (const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value())) {
        const Duration back = std::max<Duration>(
            Duration::zero(), duration_cast<milliseconds>(waiting->position - step));
        co_await cancelWaitingRoom(true, QString(), back);
        co_return;
    }
    if (m_currentPosition.value() <= milliseconds(750)) {
        (void)co_await playPreviousMessage();
        co_return;
    }
    const Duration target = std::max<Duration>(
        Duration::zero(), duration_cast<milliseconds>(m_deps.audio->playerPosition() - step));
    co_await seek(target);
}

AudioSpeed PlayerManager::userSpeed() const
{
    return m_deps.preferences->audioSpeed();
}

Stream<AudioSpeed> PlayerManager::userSpeedStream() const
{
    return m_deps.preferences->audioSpeedStream();
}

double PlayerManager::speedFor(AudioSpeed speed) const
{
    if (m_liveSpeed.value()) {
        return live_playback::liveSpeedFor(speed);
    }
    return audioSpeedValue(speed);
}

double PlayerManager::calculateSpeedValue() const
{
    return speedFor(userSpeed());
}

double PlayerManager::playerSpeed() const
{
    const audio::LivePlaybackState live = m_deps.audio->livePlaybackState();
    if (live.kind) {
        return live.effectiveSpeed;
    }
    return m_deps.audio->playerSpeed();
}

QCoro::Task<void> PlayerManager::applyPlayerSpeed(double speed)
{
    const double current = m_deps.audio->playerSpeed();
    if (std::isnan(current) || current != speed) {
        (void)co_await m_deps.audio->setPlayerSpeed(speed);
    }
}

QCoro::Task<void> PlayerManager::updatePlayerSpeed()
{
    const auto keep = shared_from_this();
    co_await applyPlayerSpeed(calculateSpeedValue());
}

QCoro::Task<void> PlayerManager::changeSpeed(AudioSpeed speed)
{
    const auto keep = shared_from_this();
    co_await m_deps.preferences->saveAudioSpeed(speed);
    co_await applyPlayerSpeed(speedFor(speed));
}

void PlayerManager::setLanguageId(std::optional<QString> languageId)
{
    if (languageId != m_languageId.value()) {
        m_languageId.add(std::move(languageId));
        m_languageChanged = true;
    }
}

bool PlayerManager::wantsPlayback() const
{
    const PlayerManagerState state = m_state.value();
    if (state.playButtonState == PlayButtonState::pause) {
        return true;
    }
    if (state.messageState == MessageState::error) {
        return !m_userPaused;
    }
    return false;
}

// ---- the simple player

void PlayerManager::playLocalFile(QString path)
{
    m_log->d(QStringLiteral("Play simple asset"));
    runDetached(m_deps.audio->simplePlayFilePath(std::move(path)), QStringLiteral("simplePlay"));
}

void PlayerManager::pauseSimplePlayer()
{
    m_log->d(QStringLiteral("Play simple asset"));
    runDetached(m_deps.audio->pauseSimplePlayer(), QStringLiteral("pauseSimplePlayer"));
}

QCoro::Task<VoidResult> PlayerManager::stopSimplePlayer(std::optional<QString> path)
{
    m_log->d(QStringLiteral("Stop simple player"));
    return m_deps.audio->stopSimplePlayer(std::move(path));
}

QCoro::Task<VoidResult> PlayerManager::playSimplePlayer(audio::AudioSourcePtr source)
{
    m_log->d(QStringLiteral("Play simple player"));
    return m_deps.audio->simplePlayAudioSource(std::move(source));
}

Stream<std::optional<Duration>> PlayerManager::simplePlayerDuration() const
{
    return m_deps.audio->simplePlayerDuration();
}

Stream<std::optional<Duration>> PlayerManager::simplePlayerPosition() const
{
    return m_deps.audio->simplePlayerPosition();
}

} // namespace ondrel

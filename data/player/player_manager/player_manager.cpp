// The player manager: its state, phases, closing, and loading a message (the source decision,
// the start position, load completion, failures and retries, the slow-load flag). The player's
// events and the user's controls are in player_manager_controls.cpp.
#include "data/player/player_manager/player_manager.h"

#include "audio_service/models/audio_failure.h"
#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/i_play_queue.h"
#include "data/player/player_manager/audio_address.h"
#include "data/player/player_manager/converter/audio_service_state_converter.h"
#include "data/player/player_manager/player_log_text.h"
#include "data/player/player_manager/tts_service.h"
#include "data/preferences/local_repository.h"
#include "data/sync/listeners/set_message_listener.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ond_platform.h"
#include "domain/core/string_extensions.h"
#include "domain/messages/audio_cache_repository.h"
#include "domain/messages/get_translated_message_info.h"
#include "domain/session/connectivity_use_cases.h"
#include "domain/session/internet_status.h"
#include "platform/async/detached.h"

#include <QUuid>
#include <array>

namespace ondrel {

using audio::Duration;
using player_text::boolText;
using player_text::msOf;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

bool isPlayableMessage(const Message& message)
{
    return message.status != MessageStatus::canceled && message.status != MessageStatus::deleted;
}

} // namespace

std::shared_ptr<PlayerManager> PlayerManager::create(Deps deps)
{
    return std::make_shared<PlayerManager>(Passkey{}, std::move(deps));
}

PlayerManager::PlayerManager(Passkey, Deps deps)
    : m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("PlayerManager")))
{}

PlayerManager::~PlayerManager() = default;

void PlayerManager::start()
{
    if (m_hasStarted) {
        return;
    }
    m_hasStarted = true;
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    // The user speed (and a live speed, once live playback sets one) reaches the player.
    m_startSubscriptions.push_back(
        m_deps.preferences->audioSpeedStream().listen([weak](const AudioSpeed&) {
            if (auto self = weak.lock()) {
                runDetached(self->updatePlayerSpeed(), QStringLiteral("updatePlayerSpeed"));
            }
        }));
    // The slow-load flag follows loading, buffering and progress.
    auto timeout = [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->calculateTimeout();
        }
    };
    m_startSubscriptions.push_back(m_isAudioLoading.stream().listen(timeout));
    m_startSubscriptions.push_back(m_isAudioLoaded.stream().listen(timeout));
    m_startSubscriptions.push_back(m_isAudioBuffering.stream().listen(timeout));
    m_startSubscriptions.push_back(m_currentPosition.stream().listen(timeout));

    // The live configuration follows the speed override and its switch.
    auto applyConfig = [weak](const auto&) {
        if (auto self = weak.lock()) {
            runDetached(self->applyLivePlaybackConfig(), QStringLiteral("applyLivePlaybackConfig"));
        }
    };
    m_startSubscriptions.push_back(m_deps.preferences->speedOverrideStream().listen(applyConfig));
    m_startSubscriptions.push_back(
        m_deps.preferences->isSpeedOverrideEnabledStream().listen(applyConfig));
    // Whether the selected streaming message still records.
    m_startSubscriptions.push_back(
        m_selectedMessage.stream().listen([weak](const std::optional<Message>& selected) {
            if (auto self = weak.lock()) {
                const bool streaming =
                    selected && selected->audio && selected->audio->isStreaming();
                self->watchSelectedRecording(streaming ? std::optional<QString>(selected->messageId)
                                                       : std::nullopt);
            }
        }));
    auto liveState = [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->onLivePlaybackState(self->m_deps.audio->livePlaybackState());
        }
    };
    m_startSubscriptions.push_back(m_deps.audio->livePlaybackStateStream().listen(liveState));
    m_startSubscriptions.push_back(m_isWaitingRoom.stream().listen(liveState));
    m_startSubscriptions.push_back(m_liveSpeed.stream().listen([weak](const auto&) {
        if (auto self = weak.lock()) {
            runDetached(self->updatePlayerSpeed(), QStringLiteral("updatePlayerSpeed"));
        }
    }));
    // The live status, the navigation and the waiting room follow the queue and the selection.
    auto live = [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->updateLivePlayback();
            self->updateNavigation();
        }
    };
    m_startSubscriptions.push_back(m_selectedMessage.stream().listen(live));
    m_startSubscriptions.push_back(m_playQueue.stream().listen(live));
    m_startSubscriptions.push_back(m_isWaitingRoom.stream().listen(live));
    m_startSubscriptions.push_back(m_queueMessages.stream().listen(live));
    m_startSubscriptions.push_back(m_deps.preferences->audioSpeedStream().listen(live));
    m_startSubscriptions.push_back(m_phase.stream().listen(live));
    auto edge = [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->updateBehindLiveEdge();
        }
    };
    m_startSubscriptions.push_back(m_currentPosition.stream().listen(edge));
    m_startSubscriptions.push_back(m_duration.stream().listen(edge));
    auto waitingRoom = [weak](const auto&) {
        if (auto self = weak.lock()) {
            runDetached(self->calculateWaitingRoom(), QStringLiteral("calculateWaitingRoom"));
        }
    };
    m_startSubscriptions.push_back(m_queueMessages.stream().listen(waitingRoom));
    m_startSubscriptions.push_back(m_deps.audio->isRecordingStream()
                                       .distinct()
                                       .where([](bool on) { return !on; })
                                       .listen(waitingRoom));
    m_startSubscriptions.push_back(m_deps.preferences->isWaitingRoomEnabledStream()
                                       .distinct()
                                       .where([](bool on) { return !on; })
                                       .listen([weak](bool) {
                                           auto self = weak.lock();
                                           if (!self) {
                                               return;
                                           }
                                           if (self->isLiveQueue()) {
                                               self->endWaitingFrontIfLeft(std::nullopt);
                                           } else {
                                               self->endWait();
                                           }
                                       }));
    // The periodic heard save follows loading, playing and buffering.
    auto heard = [weak](const auto&) {
        if (auto self = weak.lock()) {
            self->reportHeardStatus();
        }
    };
    m_startSubscriptions.push_back(m_selectedMessage.stream().listen(heard));
    m_startSubscriptions.push_back(m_isAudioLoaded.stream().listen(heard));
    m_startSubscriptions.push_back(m_isAudioCompleted.stream().listen(heard));
    m_startSubscriptions.push_back(m_isAudioPlaying.stream().listen(heard));
    m_startSubscriptions.push_back(m_isAudioBuffering.stream().listen(heard));
}

Stream<std::optional<Message>> PlayerManager::selectedMessageStream() const
{
    return m_selectedMessage.stream().distinct();
}

Stream<bool> PlayerManager::playerActiveStream() const
{
    return m_phase.stream()
        .map([](const PlayerPhase& phase) { return !std::holds_alternative<PlayerClosed>(phase); })
        .distinct();
}

Stream<audio::AudioSourcePtr> PlayerManager::audioSourceStream() const
{
    return m_audioSource.stream().distinct();
}

// ---- phases and closing

void PlayerManager::setPhase(PlayerPhase phase)
{
    const bool wasWaiting = isWaiting(m_phase.value());
    const bool waiting = isWaiting(phase);
    const bool closing = std::holds_alternative<PlayerClosed>(phase);
    const std::optional<Message> message = messageOf(phase);
    if (!waiting) {
        stopWatchingArrival();
    }
    m_phase.add(std::move(phase));
    if (m_isWaitingRoom.value() != waiting) {
        m_isWaitingRoom.add(waiting);
    }
    m_selectedMessage.add(message);
    if (wasWaiting && closing) {
        m_log->d(QStringLiteral("[Phase] The waiting room closed"));
    }
}

QCoro::Task<void> PlayerManager::cancelStreams()
{
    m_stateSubscription.cancel();
    m_positionSubscription.cancel();
    m_durationSubscription.cancel();
    if (const std::optional<Message> selected = m_selectedMessage.value();
        selected && m_deps.listener) {
        co_await m_deps.listener->call(false, selected->messageId,
                                       duration_cast<milliseconds>(m_deps.audio->playerPosition()));
    }
}

QCoro::Task<void> PlayerManager::closePlayer()
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("Cancel"));
    m_userPaused = false;
    m_playbackStopped = true;
    m_audioUrlWatch.cancel();
    if (const std::optional<Message> selected = m_selectedMessage.value();
        selected && !m_isAudioCompleted.value()) {
        saveMessageHeard(*selected, m_currentPosition.value(), false);
    }
    m_executionId.clear();
    m_heardReportTimer.cancel();
    co_await stopTTS();
    co_await cancelStreams();
    if (VoidResult failed = co_await m_deps.audio->stopPlayer()) {
        m_log->w(QStringLiteral("[Cancel] Stopping the player failed"), {.ex = *failed});
    }
    if (m_deps.backgroundHandler) {
        co_await m_deps.backgroundHandler->stop();
    }
    publishState({.playButtonState = PlayButtonState::play,
                  .messageState = MessageState::noAudio,
                  .playing = false,
                  .buffering = false});
    m_loadTimeoutTimer.cancel();
    m_loadedMessageId.clear();
    setPhase(PlayerClosed{});
    if (m_liveSpeed.value()) {
        m_liveSpeed.add(std::nullopt);
    }
    m_sharedMessage.add(std::nullopt);
    m_shareLinkId.add(std::nullopt);
    for (BehaviorSubject<bool>* flag : {&m_isAudioLoading, &m_isAudioLoaded, &m_isAudioPlaying,
                                        &m_isAudioCompleted, &m_isAudioBuffering}) {
        if (flag->value()) {
            flag->add(false);
        }
    }
    m_queueStartWatch = m_loadErrorWatch = m_loadWatch = {};
}

QCoro::Task<void> PlayerManager::cancel()
{
    const auto keep = shared_from_this();
    ++m_playGeneration;
    if (!m_liveRun) {
        co_await closePlayer();
        co_return;
    }
    const QueueRunPtr live = m_liveRun;
    const int generation = m_playGeneration;
    const bool liveInUse = isQueueInUse(live->queue);
    std::optional<Message> waitAfter;
    if (const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value())) {
        waitAfter = waiting->lastMessage;
    } else if (liveInUse) {
        waitAfter = m_selectedMessage.value();
    }
    co_await closePlayer();
    if (generation != m_playGeneration) {
        co_return;
    }
    if (liveInUse) {
        dropWaitingFront();
        passOverLiveBacklog(live->queue);
        if (waitAfter && live->started) {
            co_await enterLiveWait(*waitAfter);
        }
    } else {
        co_await endFrontAndHandBackToLive();
    }
}

// ---- loading

QCoro::Task<void> PlayerManager::playMessage(std::optional<Message> message, PlayOptions options)
{
    const auto keep = shared_from_this();
    m_playRequested = true;
    {
        const std::optional<Message> selected = m_selectedMessage.value();
        const std::optional<QString> selectedId =
            selected ? std::optional<QString>(selected->messageId) : std::nullopt;
        if (selectedId != (message ? std::optional<QString>(message->messageId) : std::nullopt)) {
            endHolds();
        }
    }
    m_userPaused = false;
    m_autoPlay = options.autoPlay;
    m_playbackStopped = false;
    if (message) {
        takeFromLive(*message);
    }
    if (isWaiting(m_phase.value())) {
        // This load leaves the wait: nothing else may leave it again.
        m_resumingWaitGeneration = m_waitGeneration;
    }
    m_log->d(QStringLiteral("[Diag] Calling _stopTTS before play, ttsActive=") +
             boolText(isUsingTts()));
    runDetached(stopTTS(), QStringLiteral("stopTTS"));

    QString messageId;
    if (message) {
        messageId = message->messageId;
    } else if (options.sharedMessage && options.sharedMessage->originalMessageInfo &&
               !options.sharedMessage->originalMessageInfo->messageId.isEmpty()) {
        messageId = options.sharedMessage->originalMessageInfo->messageId;
    }
    if (messageId.isEmpty()) {
        messageId = QStringLiteral("secured");
        m_log->d(QStringLiteral("[Play] Message id is secured"));
    } else {
        m_log->d(QStringLiteral("[Play] Play message ") + messageId);
    }

    const QString executionId = newExecutionId();
    m_executionId = executionId;
    m_log->d(QStringLiteral("[Play] execution Uuid: ") + executionId);

    m_loadedMessageId.clear();
    m_awaitingFirstProgress = true;
    m_firstProgressWatch = {};
    const std::optional<Message> selected = m_selectedMessage.value();
    const std::optional<QString> selectedId =
        selected ? std::optional<QString>(selected->messageId) : std::nullopt;
    const std::optional<QString> givenId =
        message ? std::optional<QString>(message->messageId) : std::nullopt;
    if (selectedId != givenId) {
        m_loadRetryCount = 0;
    }
    m_initialPosition.reset();
    m_hasAudioSource = false;

    for (BehaviorSubject<bool>* flag : {&m_isAudioLoading, &m_isAudioLoaded, &m_isAudioPlaying,
                                        &m_isAudioCompleted, &m_isAudioBuffering}) {
        if (flag->value()) {
            flag->add(false);
        }
    }
    m_loadTimeoutTimer.cancel();
    co_await cancelStreams();
    m_audioUrlWatch.cancel();
    m_currentAudioUrl.clear();

    const PlayerManagerState before = m_state.value();
    if (before.playButtonState == PlayButtonState::pause &&
        (before.messageState == MessageState::playing ||
         before.messageState == MessageState::buffering)) {
        (void)co_await m_deps.audio->pausePlayer();
    }

    const std::optional<Message> stored = co_await readStoredMessage(message);
    if (executionId != m_executionId) {
        co_return;
    }
    if (stored) {
        setPhase(PlayerOnMessage{*stored});
    } else {
        setPhase(PlayerClosed{});
    }
    m_sharedMessage.add(options.sharedMessage);

    if (const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
        stored && queue && !isPlayableMessage(*stored)) {
        queue->dropIfDeleted(*stored);
        if (isSelectionDropped(queue)) {
            co_await leaveDroppedSelection(queue, options.autoPlay);
            co_return;
        }
    }

    if (!validatePlayMessage(stored, options.sharedMessage)) {
        co_return;
    }

    const ResolvedInfo resolved = co_await resolveMessageInfo(stored, options.sharedMessage);
    if (executionId != m_executionId) {
        co_return;
    }
    const TranslatedMessageInfo& info = resolved.info;
    m_currentAudioUrl = info.audioUrl;
    m_log->d(QStringLiteral("[Diag] messageInfo audioId=") + info.audioId.value_or(QString()) +
             QStringLiteral(" isStreaming=") + boolText(info.isStreaming) +
             QStringLiteral(" expectedDurationMs=") + QString::number(info.durationMs) +
             QStringLiteral(" messageStatus=") +
             (stored ? enumToText(kMessageStatusNames, stored->status) : QStringLiteral("shared")) +
             QStringLiteral(" languageId=") + info.languageId);

    const audio::AudioSourcePtr source =
        co_await calculateAudioSourceForMessage(resolved.audioMessage, info);
    if (executionId != m_executionId) {
        co_return;
    }

    const Duration start =
        options.startPosition
            ? *options.startPosition
            : (stored ? calculateInitialPositionForMessage(*stored, info) : Duration::zero());
    m_initialPosition = start;
    m_currentPosition.add(start);

    m_log->d(QStringLiteral("[Play] Prepared playback request messageId=") + messageId +
             QStringLiteral(", autoPlay=") + boolText(options.autoPlay) +
             QStringLiteral(", initialPosition=") + QString::number(msOf(start)) +
             QStringLiteral("ms, languageId=") +
             m_languageId.value().value_or(QStringLiteral("null")) +
             QStringLiteral(", audioSource=") + describeSource(source) +
             QStringLiteral(", fromCache=") + boolText(m_fromCache) +
             QStringLiteral(", queueIndex=") + queueIndexText() + QStringLiteral(", queueLength=") +
             queueLengthText() + QStringLiteral(", route=") + currentRoute());

    publishState(
        {.playButtonState = options.autoPlay ? PlayButtonState::pause : PlayButtonState::play,
         .messageState = MessageState::buffering,
         .playing = false,
         .buffering = true});

    if (!source) {
        if (co_await playWithTTS(stored, options.sharedMessage)) {
            (void)co_await saveMessageHeardForTTSMessage(messageId);
        }
        co_return;
    }

    m_audioSource.add(source);
    m_hasAudioSource = true;
    m_loadedMessageId = messageId;
    m_duration.add(milliseconds(info.durationMs));
    m_isAudioLoading.add(true);
    m_isAudioBuffering.add(true);

    const auto now = m_deps.clock.elapsed();
    trackPlayback(
        QStringLiteral("Playback Initializing"), messageId, source,
        {{QStringLiteral("position_ms"), QString::number(msOf(start))},
         {QStringLiteral("playqueue_initializing_time_ms"),
          QString::number(m_queueStartWatch.count() ? msOf(now - m_queueStartWatch) : 0)}});
    m_queueStartWatch = {};
    m_loadWatch = now;
    m_loadErrorWatch = now;

    const std::optional<PlayerMediaItem> mediaItem = co_await mediaSource();
    if (executionId != m_executionId) {
        co_return;
    }

    m_firstProgressWatch = m_deps.clock.elapsed();
    m_log->d(QStringLiteral("[Play] Calling setAudioSource for ") + messageId +
             QStringLiteral(" with resetPlayer=true, preload=true."));
    const Result<std::optional<Duration>> loaded =
        co_await setAudioSource(source, start, mediaItem);
    if (!loaded) {
        m_log->w(QStringLiteral("[SetupAudio] Error while setting audio source for ") + messageId +
                     QStringLiteral(" source=") + describeSource(source) +
                     QStringLiteral(" initialPosition=") + QString::number(msOf(start)) +
                     QStringLiteral("ms"),
                 {.ex = loaded.error()});
        co_await onAudioLoadError(loaded.error(), executionId, messageId);
        co_return;
    }
    m_log->d(QStringLiteral("[Play] setAudioSource completed for ") + messageId +
             QStringLiteral(" returnedDuration=") + QString::number(*loaded ? msOf(**loaded) : -1) +
             QStringLiteral("ms, playerState=") + describePlayerState() +
             QStringLiteral(", audioSource=") + describeSource(m_deps.audio->audioSource()));
    if (executionId != m_executionId) {
        m_log->d(QStringLiteral("[SetupAudio] Execution UUID is different. Not playing."));
        co_return;
    }
    (void)co_await m_deps.audio->prepareLoadedSourceSpeed(calculateSpeedValue());
    co_await onAudioLoaded(options.autoPlay, executionId, messageId);
}

QCoro::Task<std::optional<Message>> PlayerManager::readStoredMessage(std::optional<Message> message)
{
    if (!message) {
        co_return std::nullopt;
    }
    // A save of this message still running: the re-read must see its position.
    if (const auto pending = m_pendingHeardSaves.value(message->messageId)) {
        co_await pending->future();
    }
    const QStringList ids{message->messageId};
    Result<QList<Message>> read = co_await m_deps.messages->getMessagesByIds(ids);
    if (!read) {
        m_log->e(QStringLiteral("[Play] Re-reading the message before playing failed"),
                 {.cause = read.error(),
                  .context = {{QStringLiteral("messageId"), message->messageId}}});
        co_return message;
    }
    if (read->isEmpty()) {
        co_return message;
    }
    co_return read->front();
}

bool PlayerManager::validatePlayMessage(const std::optional<Message>& message,
                                        const std::optional<SharedMessage>& sharedMessage)
{
    if ((!message && !sharedMessage) || (message && !isPlayableMessage(*message))) {
        runDetached(reportMessageError(), QStringLiteral("reportMessageError"));
        return false;
    }
    return true;
}

QCoro::Task<std::optional<MessageLanguageTranscript>>
PlayerManager::resolveLanguageOverride(std::optional<Message> message)
{
    if (!message || !m_deps.translation) {
        co_return std::nullopt;
    }
    const QString language = m_languageId.value().value_or(QString());
    if (language.isEmpty() || language == message->language.value_or(QString())) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.translation(*message, language);
}

QCoro::Task<PlayerManager::ResolvedInfo>
PlayerManager::resolveMessageInfo(std::optional<Message> message,
                                  std::optional<SharedMessage> sharedMessage)
{
    const std::optional<MessageLanguageTranscript> translation =
        co_await resolveLanguageOverride(message);
    const GetTranslatedMessageInfo getInfo;
    Result<TranslatedMessageInfo> info =
        getInfo.call({.message = message, .sharedMessage = sharedMessage, .override = translation});
    ResolvedInfo resolved{.audioMessage = message, .info = info ? *info : TranslatedMessageInfo{}};
    if (message && translation && translation->audio) {
        resolved.audioMessage =
            message->copyWith({.audio = Wrapped<MessageAudio>{*translation->audio}});
    }
    co_return resolved;
}

QCoro::Task<audio::AudioSourcePtr>
PlayerManager::calculateAudioSourceForMessage(std::optional<Message> message,
                                              TranslatedMessageInfo info)
{
    if (info.audioUrl.isEmpty()) {
        co_return audio::AudioSourcePtr();
    }
    audio::AudioSourcePtr source;
    if (message && m_deps.audioCache) {
        const CachedAudio cached = co_await m_deps.audioCache->getAudioForMessage(
            *message, info.audioId.value_or(message->messageId));
        if (cached.file) {
            m_fromCache = cached.fromCache;
            m_signedFileFallback.reset();
            source = audio::progressiveAudioSource(QUrl::fromLocalFile(*cached.file));
        }
    }
    if (!source) {
        m_fromCache = false;
        const QUrl uri = buildAudioUri(info.audioUrl);
        m_log->d(QStringLiteral("[SetupAudio] Uri: ") + maskedAddress(uri));
        if (info.isStreaming) {
            m_signedFileFallback.reset();
            source = audio::hlsAudioSource(uri);
            m_log->d(QStringLiteral("[Diag] Selected HLS source (no local cache file)"));
        } else {
            source = audio::progressiveAudioSource(uri);
            if (message && info.audioFileId && !info.audioFileId->isEmpty()) {
                m_signedFileFallback =
                    SignedFileFallback{*info.audioFileId, uri, message->messageId};
            } else {
                m_signedFileFallback.reset();
            }
            m_log->d(QStringLiteral("[Diag] Selected progressive source (no local cache file)"));
        }
    }
    m_log->d(QStringLiteral("[AudioSource] Type: ") + source->kindName() +
             QStringLiteral(" fromCache=") + boolText(m_fromCache) +
             QStringLiteral(" isStreaming=") + boolText(info.isStreaming));
    co_return source;
}

QUrl PlayerManager::buildAudioUri(const QString& url) const
{
    return ondrel::buildAudioUri(url, m_deps.preferences->getHvToken(), m_deps.serviceBase);
}

QCoro::Task<Result<std::optional<Duration>>>
PlayerManager::setAudioSource(audio::AudioSourcePtr source, Duration initialPosition,
                              std::optional<PlayerMediaItem> mediaItem)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[Play] PlayerManager.setAudioSource source=") +
             describeSource(source) + QStringLiteral(", initialPosition=") +
             QString::number(msOf(initialPosition)) +
             QStringLiteral("ms, resetPlayer=true, preload=true, mediaId=") +
             (mediaItem ? maskedAddress(QUrl(mediaItem->id)) : QStringLiteral("none")));
    const QString executionId = m_executionId;
    m_mediaStopped = false;
    if (m_deps.backgroundHandler) {
        if (mediaItem) {
            m_deps.backgroundHandler->setMedia(*mediaItem);
        }
        m_deps.backgroundHandler->setPlaybackState(
            AudioServiceStateConverter(*m_deps.audio)
                .convert({.bufferedPosition = Duration::zero(),
                          .playing = false,
                          .position = initialPosition,
                          .state = audio::ProcessingState::loading},
                         m_deps.clock));
    }
    if (source->kind() == audio::AudioSource::Kind::hls) {
        co_await applyLivePlaybackConfig();
        if (executionId != m_executionId) {
            co_return std::optional<Duration>();
        }
    }

    if (source->kind() == audio::AudioSource::Kind::hls && m_deps.audio->canPlay()) {
        if (const std::optional<QUrl> opusUri = opusUriFor(source->uri())) {
            const bool followLive = isPlayingRecording();
            Result<std::optional<Duration>> opus = co_await m_deps.audio->setPlayerAudioSource(
                audio::opusAudioSource(*opusUri), initialPosition, followLive);
            if (executionId != m_executionId) {
                co_return opus;
            }
            if (opus) {
                m_audioSource.add(m_deps.audio->audioSource() ? m_deps.audio->audioSource()
                                                              : audio::opusAudioSource(*opusUri));
                if (isPlayingRecording() != followLive) {
                    (void)co_await m_deps.audio->setFollowLive(isPlayingRecording());
                }
                m_log->d(QStringLiteral("[Play] Playing the live message from stream.opus"));
                co_return opus;
            }
            const audio::PlayerException* player = audio::playerExceptionOf(opus.error());
            if (!player) {
                co_return opus;
            }
            m_log->w(QStringLiteral("[Play] stream.opus unavailable (") + player->message() +
                     QStringLiteral("); playing HLS"));
        }
    }

    if (source->kind() == audio::AudioSource::Kind::progressive && m_signedFileFallback &&
        m_signedFileFallback->uri == source->uri()) {
        const SignedFileFallback fallback = *m_signedFileFallback;
        const std::optional<QUrl> signedUrl =
            co_await m_deps.messages->getAudioFileUrl(fallback.audioId, fallback.messageId);
        if (executionId != m_executionId) {
            co_return std::optional<Duration>();
        }
        if (signedUrl) {
            Result<std::optional<Duration>> loaded = co_await m_deps.audio->setPlayerAudioSource(
                audio::progressiveAudioSource(*signedUrl), initialPosition);
            if (loaded || executionId != m_executionId) {
                co_return loaded;
            }
            m_log->w(QStringLiteral("[Play] Signed audio file failed to open; playing content.url"),
                     {.ex = loaded.error()});
        }
    }
    co_return co_await m_deps.audio->setPlayerAudioSource(source, initialPosition);
}

Duration PlayerManager::calculateInitialPositionForMessage(const Message& message,
                                                           const TranslatedMessageInfo& info)
{
    const qint64 expected = info.durationMs;
    const qint64 stored = message.durationMs;
    const qint64 heard = message.clientHeardMs;
    const double ratio = stored > 0 ? double(heard) / double(stored) : 0.0;
    const qint64 position = qint64(ratio * double(expected));
    if (expected != stored) {
        m_log->d(QStringLiteral("What exactly is going on here?"));
    }
    if (expected <= 3000) {
        m_log->d(QStringLiteral("[InitPosition] The audio is too short. Duration: ") +
                 QString::number(expected) + QStringLiteral("ms."));
        m_log->d(QStringLiteral("[InitPosition] Will play from the beginning"));
        return Duration::zero();
    }
    const qint64 remaining = std::max<qint64>(expected - position, 0);
    if (remaining > 1000) {
        m_log->d(QStringLiteral("[InitPosition] Will play from last heared position: ") +
                 QString::number(position) + QStringLiteral("ms"));
        return milliseconds(position);
    }
    m_log->d(QStringLiteral("[InitPosition] The audio is almost all listened, only remains ") +
             QString::number(remaining) + QStringLiteral("ms."));
    m_log->d(QStringLiteral("[InitPosition] Will play from the beginning"));
    return Duration::zero();
}

QCoro::Task<std::optional<PlayerMediaItem>> PlayerManager::mediaSource()
{
    const std::optional<Message> message = m_selectedMessage.value();
    if (!message) {
        co_return std::nullopt;
    }
    PlayerMediaItem item;
    if (message->hasConversation()) {
        std::optional<QString> workspace;
        if (m_deps.workspaceName && message->workspaceGuid) {
            workspace = co_await m_deps.workspaceName(*message->workspaceGuid);
        }
        std::optional<QString> conversation;
        if (m_deps.conversationName) {
            conversation = co_await m_deps.conversationName(*message->conversationId);
        }
        item.album = trParams(QStringLiteral("in_workspace_convo"),
                              {{QStringLiteral("workspace"), workspace.value_or(QString())},
                               {QStringLiteral("convo"), conversation.value_or(QString())}});
    }
    std::optional<QString> creator;
    if (m_deps.contactName) {
        creator = co_await m_deps.contactName(message->creatorId);
    }
    item.title = creator.value_or(QString()) + u' ';
    if (!message->parentMessageId || message->parentMessageId->isEmpty()) {
        item.title += tr(QStringLiteral("new_discussion"));
    } else {
        const std::optional<Message> parent =
            co_await m_deps.messages->readOne(*message->parentMessageId);
        if (parent) {
            std::optional<QString> parentName;
            if (m_deps.contactName) {
                parentName = co_await m_deps.contactName(parent->creatorId);
            }
            const QString firstName = parentName.value_or(QString()).section(u' ', 0, 0);
            item.title +=
                trParams(QStringLiteral("reply_to"), {{QStringLiteral("name"), firstName}});
        }
    }
    item.artUri = headshotUrl(m_deps.serviceBase, message->creatorId);
    item.id = message->audio ? message->audio->playableUrl().value_or(QString()) : QString();
    item.duration = milliseconds(message->durationMs);
    co_return item;
}

QCoro::Task<void> PlayerManager::onAudioLoaded(bool autoPlay, QString executionId,
                                               QString messageId)
{
    const auto keep = shared_from_this();
    if (executionId != m_executionId) {
        co_return;
    }
    m_audioUrlWatch.cancel();
    m_isAudioLoading.add(false);
    m_isAudioLoaded.add(true);
    const qint64 loadMs = msOf(m_deps.clock.elapsed() - m_loadWatch);
    trackPlayback(QStringLiteral("Playback Loaded"), messageId, m_audioSource.value(),
                  {{QStringLiteral("load_time_ms"), QString::number(loadMs)},
                   {QStringLiteral("will_play"), boolText(autoPlay)},
                   {QStringLiteral("play_queue_index"), queueIndexOrNone()},
                   {QStringLiteral("play_queue_length"), queueLengthOrNone()}});
    m_log->d(QStringLiteral("[SetupAudio] Message ") + messageId +
             QStringLiteral(" loaded. Took: ") + QString::number(loadMs) + QStringLiteral("ms"));

    const audio::PlayerState playerState = m_deps.audio->playerState();
    const Duration playerDuration = m_deps.audio->playerDuration();
    const qint64 expected = m_selectedMessage.value() ? m_selectedMessage.value()->durationMs : 0;
    if (playerState.processingState == audio::ProcessingState::completed ||
        (playerDuration == Duration::zero() && expected > 0 &&
         !m_deps.audio->isExpectedPrePlayIdleState())) {
        m_log->w(QStringLiteral("[Diag] Suspicious post-load state for ") + messageId +
                 QStringLiteral(": processing=") + audio::toString(playerState.processingState) +
                 QStringLiteral(" playing=") + boolText(playerState.playing) +
                 QStringLiteral(" playerDuration=") + QString::number(msOf(playerDuration)) +
                 QStringLiteral("ms expectedDuration=") + QString::number(expected) +
                 QStringLiteral("ms source=") + describeSource(m_audioSource.value()) +
                 QStringLiteral(" initialPosition=") +
                 QString::number(msOf(m_initialPosition.value_or(Duration::zero()))) +
                 QStringLiteral("ms"));
    }
    m_loadErrorWatch = m_loadWatch = {};
    m_loadRetryCount = 0;
    co_await initializeStreams(messageId);
    if (executionId != m_executionId) {
        co_return;
    }

    const Duration start = m_initialPosition.value_or(Duration::zero());
    const bool resumingAfterRecording = m_pausedForRecordingId == messageId;
    if (!autoPlay || resumingAfterRecording) {
        (void)co_await m_deps.audio->seekBeforePlayback(start);
        PlayerManagerState::Changes changes{
            .messageState = MessageState::paused, .playing = false, .buffering = false};
        if (resumingAfterRecording) {
            changes.playButtonState = PlayButtonState::play;
        }
        publishState(changes);
        co_return;
    }
    const audio::PlayerState stateBefore = m_deps.audio->playerState();
    track(QStringLiteral("Playback Play Called"),
          {{QStringLiteral("message_id"), messageId},
           {QStringLiteral("is_audio_loaded"), boolText(m_isAudioLoaded.value())},
           {QStringLiteral("is_live"), boolText(false)},
           {QStringLiteral("playing"), boolText(stateBefore.playing)},
           {QStringLiteral("position_ms"), QString::number(msOf(m_deps.audio->playerPosition()))},
           {QStringLiteral("processing_state"), audio::toString(stateBefore.processingState)}});
    const QString describedBefore = describePlayerState();
    (void)co_await m_deps.audio->play(start, calculateSpeedValue());
    m_log->d(QStringLiteral("[Play] Invoking CoreAudioService.play for ") + messageId +
             QStringLiteral(" playerStateBefore=") + describedBefore +
             QStringLiteral(", audioSource=") + describeSource(m_audioSource.value()));
}

bool PlayerManager::isConnected() const
{
    return m_deps.connection && !isDisconnected(m_deps.connection->current());
}

bool PlayerManager::isNonRetryableError(const OndrelError& error) const
{
    static const std::array<QString, 6> kPrefixes{
        QStringLiteral("(-1002)"), QStringLiteral("(-1012)"),  QStringLiteral("(-1100)"),
        QStringLiteral("(-1102)"), QStringLiteral("(-11821)"), QStringLiteral("(-11836)")};
    if (!isConnected()) {
        return false;
    }
    const audio::PlayerException* player = audio::playerExceptionOf(error);
    if (!player) {
        return false;
    }
    return std::any_of(kPrefixes.begin(), kPrefixes.end(), [player](const QString& prefix) {
        return player->message().startsWith(prefix);
    });
}

QCoro::Task<void> PlayerManager::onAudioLoadError(OndrelError error, QString executionId,
                                                  QString messageId)
{
    const auto keep = shared_from_this();
    if (executionId != m_executionId) {
        co_return;
    }
    const audio::PlayerException* player = audio::playerExceptionOf(error);
    const qint64 tookMs = msOf(m_deps.clock.elapsed() - m_loadErrorWatch);
    trackPlayback(player && player->type() == audio::PlayerErrorType::offline
                      ? QStringLiteral("Playback Load No Internet")
                      : QStringLiteral("Playback Load Error"),
                  messageId, m_audioSource.value(),
                  {{QStringLiteral("load_time_ms"), QString::number(tookMs)},
                   {QStringLiteral("error"), error.message}});
    m_log->w(QStringLiteral("[SetupAudio] Audio load error. Took: ") + QString::number(tookMs) +
                 QStringLiteral("ms"),
             {.ex = error});
    m_loadErrorWatch = m_deps.clock.elapsed();

    const auto stopLoading = [this] {
        m_isAudioLoading.add(false);
        m_isAudioLoaded.add(false);
        m_isAudioBuffering.add(false);
    };
    const bool connected = isConnected();
    const CausePtr cause = error.cause ? error.cause : textCause(error.message);
    if (isNonRetryableError(error)) {
        m_log->d(QStringLiteral("[SetupAudio] Non-retryable audio error, skipping retries."));
        reportUnrecoverableLoad(cause, connected, false, messageId);
        stopLoading();
        if (!nextMessage()) {
            co_await reportMessageError();
            startWatchingForAudioUrlUpdate(messageId);
            co_return;
        }
        m_log->d(QStringLiteral("[SetupAudio] Skipping to next message in queue."));
        m_skippedBrokenUrl.add(true);
        if (const std::optional<Message> selected = m_selectedMessage.value();
            selected && selected->messageId == messageId && selected->hasConversation()) {
            m_skippedUnplayable.add(*selected);
        }
        co_await playNextMessageTo(std::nullopt);
        co_return;
    }
    const int limit = connected ? kOnlineRetries : kOfflineRetries;
    if (m_loadRetryCount < limit) {
        m_log->d(QStringLiteral("[SetupAudio] Retrying to load audio. Attempt: ") +
                 QString::number(m_loadRetryCount + 1));
        ++m_loadRetryCount;
        co_await reload();
        co_return;
    }
    m_log->d(QStringLiteral("[SetupAudio] Audio load error. Retry attempts exceeded."));
    reportUnrecoverableLoad(cause, connected, true, messageId);
    stopLoading();
    if (!connected) {
        m_log->d(QStringLiteral("[SetupAudio] Stopping playback: device is offline."));
        m_offlineStops.add(true);
    }
    co_await reportMessageError();
}

void PlayerManager::reportUnrecoverableLoad(CausePtr cause, bool connected, bool retryable,
                                            const QString& messageId)
{
    const int attempts = m_loadRetryCount + 1;
    const auto failure =
        std::make_shared<AudioSourceLoadException>(attempts, std::move(cause), connected);
    const std::optional<int> code = failure->playerCode();
    m_log->e(QStringLiteral("[SetupAudio] Audio source failed to load"),
             {.context = {{QStringLiteral("messageId"), messageId},
                          {QStringLiteral("audioSource"), describeSource(m_audioSource.value())},
                          {QStringLiteral("attempts"), QString::number(attempts)},
                          {QStringLiteral("connected"), boolText(connected)},
                          {QStringLiteral("retryable"), boolText(retryable)},
                          {QStringLiteral("playerCode"),
                           code ? QString::number(*code) : QStringLiteral("null")}},
              .ex = LoggedError(failure)});
}

QCoro::Task<void> PlayerManager::reportMessageError()
{
    // The message error: the error state, nothing playing, the load forgotten.
    m_executionId.clear();
    publishState({.playButtonState = PlayButtonState::play,
                  .messageState = MessageState::error,
                  .playing = false,
                  .buffering = false});
    m_currentPosition.add(Duration::zero());
    m_duration.add(Duration::zero());
    co_return;
}

QCoro::Task<void> PlayerManager::reload()
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[Reload]"));
    const std::optional<Message> selected = m_selectedMessage.value();
    const std::optional<SharedMessage> shared = m_sharedMessage.value();
    if (!selected && !shared) {
        co_return;
    }
    std::optional<Message> refreshed;
    if (selected) {
        refreshed = co_await m_deps.messages->getOrLoadMessage(selected->messageId);
        if (!refreshed) {
            refreshed = selected;
        }
    }
    publishState({.playButtonState = PlayButtonState::pause});
    const ResolvedInfo resolved = co_await resolveMessageInfo(selected, shared);
    const audio::AudioSourcePtr source =
        co_await calculateAudioSourceForMessage(resolved.audioMessage, resolved.info);
    trackPlayback(QStringLiteral("Playback Load Retry"),
                  selected ? selected->messageId : QStringLiteral("secured"), source, {});
    // Bound first: g++ 12 destroys an aggregate written inside a co_await twice.
    const PlayOptions options{
        .autoPlay = true, .sharedMessage = shared, .startPosition = m_currentPosition.value()};
    co_await playMessage(refreshed, options);
}

void PlayerManager::startWatchingForAudioUrlUpdate(QString messageId)
{
    m_audioUrlWatch.cancel();
    m_log->d(QStringLiteral("[WatchAudioUrl] Starting URL-change watch for ") + messageId);
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    m_audioUrlWatch = m_deps.messages->watchAudio(messageId).listen(
        [weak, messageId](const Result<std::optional<MessageAudio>>& audio) {
            auto self = weak.lock();
            if (!self || !audio || !*audio) {
                return;
            }
            const QString url = (*audio)->playableUrl().value_or(QString());
            if (url.isEmpty() || url == self->m_currentAudioUrl) {
                return;
            }
            self->m_log->d(QStringLiteral("[WatchAudioUrl] URL changed (") + messageId +
                           QStringLiteral("), retrying playback."));
            self->m_audioUrlWatch.cancel();
            runDetached(self->reload(), QStringLiteral("reload"));
        });
}

void PlayerManager::calculateTimeout()
{
    if (m_isTakingToLongToLoad.value()) {
        m_isTakingToLongToLoad.add(false);
    }
    m_loadTimeoutTimer.cancel();
    if (!(m_isAudioLoading.value() || (m_isAudioLoaded.value() && m_isAudioBuffering.value()))) {
        return;
    }
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    m_loadTimeoutTimer = m_deps.clock.singleShot(kLoadTimeout, [weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_isTakingToLongToLoad.add(true);
        const std::optional<Message> selected = self->m_selectedMessage.value();
        const audio::AudioSourcePtr source = self->m_audioSource.value();
        self->trackPlayback(QStringLiteral("Playback Load Delayed"),
                            selected ? selected->messageId : QStringLiteral("Unknown"), source,
                            {{QStringLiteral("load_time_ms"), QStringLiteral("6000")}});
    });
}

bool PlayerManager::isLoadedSource(const audio::AudioSourcePtr& a, const audio::AudioSourcePtr& b)
{
    const std::optional<QUrl> ua = a ? std::optional<QUrl>(a->uri()) : std::nullopt;
    const std::optional<QUrl> ub = b ? std::optional<QUrl>(b->uri()) : std::nullopt;
    if (ua == ub) {
        return true;
    }
    if (a && b && a->kind() == audio::AudioSource::Kind::hls &&
        b->kind() == audio::AudioSource::Kind::opus) {
        return opusUriFor(a->uri()) == std::optional<QUrl>(b->uri());
    }
    return false;
}

bool PlayerManager::isPlayableWithoutAudioUrl(const Message& message)
{
    if (message.hasPlayableAudio()) {
        return false;
    }
    return message.hasAttachments() || message.isTextMessage == true ||
           (message.forwardId && !message.forwardId->isEmpty());
}

bool PlayerManager::isNotReadyToPlay(const Message& message)
{
    const bool unfinished =
        message.status == MessageStatus::queued || message.status == MessageStatus::inprogress ||
        message.status == MessageStatus::processing || message.status == MessageStatus::paused;
    return unfinished && !message.hasPlayableAudio() && !isPlayableWithoutAudioUrl(message);
}

// ---- small helpers

void PlayerManager::publishState(const PlayerManagerState::Changes& changes)
{
    m_state.add(m_state.value().copyWith(changes));
}

void PlayerManager::trackPlayback(const QString& event, const QString& messageId,
                                  const audio::AudioSourcePtr& source, AnalyticsData extra)
{
    // This platform reports no audio route.
    AnalyticsData data{
        {QStringLiteral("message_id"), messageId},
        {QStringLiteral("audio_source_type"), source ? source->kindName() : QString()},
        {QStringLiteral("audio_source_uri"), source ? maskedAddress(source->uri()) : QString()},
        {QStringLiteral("audio_output"), QStringLiteral("Unknown")},
        {QStringLiteral("is_live"), boolText(isLiveQueue())}};
    data.insert(data.end(), extra.begin(), extra.end());
    track(event, std::move(data));
}

void PlayerManager::track(const QString& event, AnalyticsData data)
{
    if (m_deps.analytics) {
        m_deps.analytics->trackEvent(event, data);
    }
}

QString PlayerManager::describeSource(const audio::AudioSourcePtr& source) const
{
    return source ? audio::describeAudioSource(*source) : QStringLiteral("null");
}

QString PlayerManager::describePlayerState() const
{
    const audio::PlayerState state = m_deps.audio->playerState();
    return QStringLiteral("playing=") + boolText(state.playing) +
           QStringLiteral(", processingState=") + audio::toString(state.processingState) +
           QStringLiteral(", position=") + QString::number(msOf(m_deps.audio->playerPosition())) +
           QStringLiteral("ms, duration=") + QString::number(msOf(m_deps.audio->playerDuration())) +
           QStringLiteral("ms");
}

QString PlayerManager::newExecutionId() const
{
    return m_deps.newExecutionId ? m_deps.newExecutionId()
                                 : QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<QString> PlayerManager::queueIndexOrNone() const
{
    const QString text = queueIndexText();
    return text == QLatin1String("null") ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> PlayerManager::queueLengthOrNone() const
{
    const QString text = queueLengthText();
    return text == QLatin1String("null") ? std::nullopt : std::optional<QString>(text);
}

QString PlayerManager::queueIndexText() const
{
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    const std::optional<qsizetype> index = queue ? queue->getCurrentMessageIndex() : std::nullopt;
    return index ? QString::number(*index) : QStringLiteral("null");
}

QString PlayerManager::queueLengthText() const
{
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    return queue ? QString::number(queue->length()) : QStringLiteral("null");
}

QString PlayerManager::currentRoute() const
{
    return m_deps.platform ? m_deps.platform->currentRoute() : QString();
}

} // namespace ondrel

// The player manager walking a play queue: starting a run for each kind of source and playing its
// first message, following changes of the queue's list, moving to the next, the previous or a
// chosen message, leaving a message deleted under the playhead, the holds that stop automatic
// advance, the pause around a recording, one message outside any queue, and the navigation state.
#include "data/player/play_queue_service/i_play_queue.h"
#include "data/player/play_queue_service/play_queue.h"
#include "data/player/play_queue_service/play_queue_service.h"
#include "data/player/player_manager/player_log_text.h"
#include "data/player/player_manager/player_manager.h"
#include "domain/messages/audio_cache_repository.h"
#include "domain/messages/get_translated_message_info.h"
#include "platform/async/detached.h"

namespace ondrel {

using audio::Duration;

namespace {

QString describeQueue(const std::shared_ptr<IPlayQueue>& queue)
{
    if (const auto* kind = dynamic_cast<const PlayQueue*>(queue.get())) {
        return QStringLiteral("PlayQueue(") + playQueueType(kind->data()) + u')';
    }
    if (const auto* conversation = dynamic_cast<const ThinConversationPlayQueue*>(queue.get())) {
        return QStringLiteral("ThinConversationPlayQueue(") + conversation->conversationId() + u')';
    }
    return QStringLiteral("IPlayQueue");
}

void cacheWindow(const IPlayQueue& queue, AudioCacheRepository* cache)
{
    if (!cache) {
        return;
    }
    const QList<Message> window = queue.cachedWindowMessages();
    if (!window.isEmpty()) {
        cache->cache(window);
    }
}

QCoro::Task<void> ensureAround(std::shared_ptr<IPlayQueue> queue,
                               std::shared_ptr<AudioCacheRepository> cache)
{
    (void)co_await queue->assertMessagesAroundCurrent();
    cacheWindow(*queue, cache.get());
}

QCoro::Task<std::optional<Message>> leaveMove(std::shared_ptr<IPlayQueue> queue, bool wants)
{
    std::optional<Message> landed = co_await queue->moveToNext(wants);
    if (!landed && !wants) {
        landed = queue->settleOnPlayheadAfterDrop();
    }
    co_return landed;
}

QCoro::Task<bool> preload(std::shared_ptr<PlayQueue> queue)
{
    co_await queue->loadStart();
    co_return true;
}

// The release function a hold calls; the manager may be gone by then.
QCoro::Task<void> releaseHoldOf(std::weak_ptr<PlayerManager> weak, QueueHoldPtr hold,
                                std::function<QCoro::Task<void>(PlayerManager&, QueueHoldPtr)> fn)
{
    if (auto self = weak.lock()) {
        co_await fn(*self, std::move(hold));
    }
}

} // namespace

// ---- starting runs

QCoro::Task<std::optional<QString>> PlayerManager::startQueue(std::shared_ptr<IPlayQueue> queue,
                                                              bool autoPlay,
                                                              std::optional<Duration> startPosition)
{
    return startQueueRun(std::move(queue), autoPlay, startPosition, false);
}

QCoro::Task<std::optional<QString>> PlayerManager::startQueueRun(std::shared_ptr<IPlayQueue> queue,
                                                                 bool autoPlay,
                                                                 std::optional<Duration> start,
                                                                 bool startsAside)
{
    const auto keep = shared_from_this();
    const bool live = isLiveQueue(queue);
    auto run = std::make_shared<QueueRun>();
    run->queue = queue;
    run->autoPlay = autoPlay;
    run->startPosition = start;
    QueueRunPtr previousLive;
    if (live) {
        previousLive = m_liveRun;
        m_liveRun = run;
        m_liveCutOff = false;
        if (!startsAside) {
            forgetWaitingFront();
            m_queueSubscription.cancel();
        }
    } else {
        ++m_playGeneration;
        if (isLiveQueue()) {
            setLiveAside();
        }
        forgetWaitingFront();
    }
    if (!startsAside) {
        endHolds();
        m_queueStartWatch = m_deps.clock.elapsed();
        m_log->d(QStringLiteral("[StartQueue] Queue: ") + describeQueue(queue));
        // A run that never began answers none once another takes its place.
        if (m_currentRun && m_currentRun != run) {
            m_currentRun->result.complete(std::nullopt);
        }
        m_currentRun = run;
        m_playQueue.add(queue);
        if (!live && m_liveSpeed.value()) {
            m_liveSpeed.add(std::nullopt);
        }
        publishState({.playButtonState = autoPlay ? PlayButtonState::pause : PlayButtonState::play,
                      .messageState = MessageState::initializing});
        m_deferredStart = {};
    }
    queue->watchCurrentForDeletion();
    updateLivePlayback();
    if (live) {
        if (previousLive) {
            previousLive->subscription.cancel();
            previousLive->result.complete(std::nullopt);
        }
    } else {
        m_queueSubscription.cancel();
    }
    startQueueListening(run, live);
    co_return co_await run->result.future();
}

void PlayerManager::startQueueListening(QueueRunPtr run, bool live)
{
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    std::weak_ptr<QueueRun> weakRun = run;
    Subscription listening =
        run->queue->load().listen([weak, weakRun](const PlayQueueSnapshot& list) {
            auto self = weak.lock();
            auto current = weakRun.lock();
            if (!self || !current) {
                return;
            }
            if (!list) {
                self->m_log->w(QStringLiteral("[StartQueue] The queue could not be read"),
                               {.ex = list.error()});
                return;
            }
            runDetached(self->onQueueList(current, *list), QStringLiteral("onQueueList"));
        });
    if (!live) {
        m_queueSubscription = std::move(listening);
    } else if (m_liveRun == run) {
        run->subscription = std::move(listening);
    } else {
        listening.cancel();
    }
}

QCoro::Task<void> PlayerManager::onQueueList(QueueRunPtr run, QList<Message> list)
{
    const auto keep = shared_from_this();
    const std::shared_ptr<IPlayQueue> queue = run->queue;
    const bool firstList = !run->listed;
    run->listed = true;
    if (!isQueueInUse(queue)) {
        if (m_liveRun == run) {
            updateLivePlayback();
        } else if (queue == m_waitingFront && isWaiting(m_phase.value())) {
            co_await calculateWaitingRoom();
        }
        co_return;
    }
    const bool dropped = run->started && isSelectionDropped(queue);
    const std::optional<Message> selected = m_selectedMessage.value();
    if (run->started && !dropped && m_queueMovesInProgress == 0 && queue->currentMessage() &&
        selected && queue->currentMessage()->messageId == selected->messageId) {
        queue->clearDroppedGap();
    }
    if (m_liveRun == run) {
        syncSharedConversation();
        updateLivePlayback();
    }
    if (isWaiting(m_phase.value()) && list.size() == run->knownLength) {
        co_await calculateWaitingRoom();
    }
    if (list.size() == run->knownLength && !dropped) {
        // A queue that is empty when it first lists has nothing to begin with: its caller hears
        // none now, and the run begins when a message arrives.
        if (firstList && !run->started && list.isEmpty()) {
            run->result.complete(std::nullopt);
        }
        co_return;
    }
    run->knownLength = list.size();
    m_queueMessages.add(list);
    if (run->started && m_queueMovesInProgress > 0) {
        m_log->d(
            QStringLiteral("[StartQueue] a queue move in progress plays the message it lands on"));
    } else if (run->started && dropped) {
        co_await leaveDroppedSelection(queue, std::nullopt);
    } else if (run->started) {
        co_await moveToNextIfCurrentChange();
    } else {
        co_await beginRun(run);
    }
}

QCoro::Task<void> PlayerManager::beginRun(QueueRunPtr run)
{
    const auto keep = shared_from_this();
    if (run->started || !isQueueInUse(run->queue)) {
        co_return;
    }
    if (isLiveQueue(run->queue) && m_deps.audio->isRecording()) {
        m_deferredStart = [run](PlayerManager& self) { return self.beginRun(run); };
        co_return;
    }
    const std::optional<QString> id = co_await playFromQueue(run->autoPlay, run->startPosition);
    if (id && !run->started) {
        m_log->d(QStringLiteral("[StartQueue] - playing ") + *id);
        run->started = true;
        run->result.complete(id);
    }
}

QCoro::Task<std::optional<QString>> PlayerManager::playFromQueue(bool autoPlay,
                                                                 std::optional<Duration> start)
{
    m_log->d(QStringLiteral("[PlayFromQueue]"));
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!queue) {
        m_log->d(QStringLiteral("[PlayFromQueue] queue is null"));
        co_return std::nullopt;
    }
    const std::optional<Message> current = queue->currentMessage();
    if (!current) {
        m_log->d(QStringLiteral("[PlayFromQueue] there is no current message"));
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("[PlayFromQueue] - beging playing ") + current->messageId);
    if (autoPlay) {
        queue->markPlaybackStarted();
    }
    runDetached(playMessage(*current, PlayOptions{.autoPlay = autoPlay, .startPosition = start}),
                QStringLiteral("playFromQueue"));
    ensureAroundAndCache(queue);
    co_return current->messageId;
}

void PlayerManager::ensureAroundAndCache(std::shared_ptr<IPlayQueue> queue)
{
    runDetached(ensureAround(std::move(queue), m_deps.audioCache),
                QStringLiteral("assertMessagesAroundCurrent"));
}

void PlayerManager::cacheWindowMessages(const std::shared_ptr<IPlayQueue>& queue)
{
    cacheWindow(*queue, m_deps.audioCache.get());
}

QCoro::Task<void> PlayerManager::moveToNextIfCurrentChange()
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[moveToNextIfCurrentChange]"));
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    const std::optional<Message> current = queue ? queue->currentMessage() : std::nullopt;
    if (!queue || !current) {
        m_log->d(QStringLiteral("[moveToNextIfCurrentChange] queue or item is null"));
        co_return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    if (selected && selected->messageId == current->messageId) {
        m_log->d(QStringLiteral("[moveToNextIfCurrentChange] message is the same"));
        co_return;
    }
    ensureAroundAndCache(queue);
    const PlayerManagerState state = m_state.value();
    if (state.playButtonState == PlayButtonState::pause &&
        (state.messageState == MessageState::playing ||
         state.messageState == MessageState::buffering)) {
        queue->clearDroppedGap();
        co_await playMessage(*current, {});
    }
}

QCoro::Task<std::optional<Message>>
PlayerManager::asQueueMove(QCoro::Task<std::optional<Message>> move)
{
    const auto keep = shared_from_this();
    ++m_queueMovesInProgress;
    std::optional<Message> landed = co_await std::move(move);
    --m_queueMovesInProgress;
    co_return landed;
}

void PlayerManager::saveLeftMessage()
{
    const std::optional<Message> selected = m_selectedMessage.value();
    if (selected && !m_isAudioCompleted.value()) {
        saveMessageHeard(*selected, m_currentPosition.value(), false);
    }
}

// ---- moving within the run

QCoro::Task<void> PlayerManager::playNextMessage()
{
    const auto keep = shared_from_this();
    ++m_playGeneration;
    endHolds();
    co_await playNextMessageTo(std::nullopt);
}

QCoro::Task<void> PlayerManager::playNextMessageTo(std::optional<QString> toMessageId)
{
    const auto keep = shared_from_this();
    m_playRequested = false;
    m_userSought = false;
    m_log->d(QStringLiteral("[PlayNextMessage]"));
    setLanguageId(std::nullopt);
    saveLeftMessage();
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!queue) {
        m_log->d(QStringLiteral("[PlayNextMessage] queue is null"));
        co_await reportMessageError();
        co_return;
    }
    if (isQueueHeld()) {
        const std::optional<Message> selected = m_selectedMessage.value();
        m_heldAtEndMessageId =
            selected ? std::optional<QString>(selected->messageId) : std::nullopt;
        setIfChanged(m_isAudioPlaying, false);
        co_await pause();
        co_return;
    }
    std::shared_ptr<IPlayQueue> target = queue;
    std::optional<QString> targetId = toMessageId;
    if (!toMessageId && m_waitingFront) {
        if (const std::optional<Message> candidate = waitingFrontNext(queue->nextMessage())) {
            target = m_waitingFront;
            activateWaitingFront();
            targetId = candidate->messageId;
        }
    }
    auto move = targetId ? target->moveForwardTo(*targetId) : target->moveToNext(true);
    const std::optional<Message> landed = co_await asQueueMove(std::move(move));
    if (!landed) {
        if (!toMessageId && isLiveSetAside()) {
            co_await handBackToLive();
        } else if (isWaiting(m_phase.value())) {
            m_log->d(QStringLiteral("[PlayNextMessage] there is no next message"));
        } else {
            co_await enterToWaitingRoom(true);
        }
        co_return;
    }
    ensureAroundAndCache(target);
    if (m_playRequested) {
        m_log->d(QStringLiteral("[PlayNextMessage] Preventing player to play next message"));
        m_playRequested = false;
        co_await pause();
        co_return;
    }
    if (m_userPaused) {
        m_userPaused = false;
        co_return;
    }
    if (const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
        waiting && waiting->held) {
        co_return;
    }
    if (m_playbackStopped) {
        m_playbackStopped = false;
        co_return;
    }
    if (m_userSought) {
        m_userSought = false;
        co_return;
    }
    co_await playMessage(*landed, {});
}

QCoro::Task<bool> PlayerManager::playPreviousMessage()
{
    const auto keep = shared_from_this();
    ++m_playGeneration;
    m_log->d(QStringLiteral("[PlayPreviousMessage]"));
    saveLeftMessage();
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!queue) {
        m_log->d(QStringLiteral("[PlayPreviousMessage] queue is null"));
        co_await reportMessageError();
        co_return false;
    }
    if (isWaiting(m_phase.value())) {
        co_await cancelWaitingRoom(true, QString(), std::nullopt);
        co_return false;
    }
    const std::optional<Message> landed = co_await asQueueMove(queue->moveToPrevious());
    if (landed) {
        co_await playMessage(*landed, {});
        co_return true;
    }
    m_log->d(QStringLiteral("[PlayPreviousMessage] there is no prev message"));
    if (isSelectionDropped(queue)) {
        co_await leaveDroppedSelection(queue, std::nullopt);
    }
    co_return false;
}

QCoro::Task<bool> PlayerManager::playMessageById(QString messageId)
{
    ++m_playGeneration;
    return playQueuedMessageById(std::move(messageId), std::nullopt);
}

QCoro::Task<bool> PlayerManager::playQueuedMessageById(QString messageId,
                                                       std::optional<Duration> start)
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("[playMessageById]"));
    saveLeftMessage();
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!queue) {
        m_log->d(QStringLiteral("[playMessageById] queue is null"));
        co_await reportMessageError();
        co_return false;
    }
    const std::optional<Message> landed = queue->moveToMessageById(messageId);
    if (!landed) {
        m_log->d(QStringLiteral("[playMessageById] there is no message with this id: ") +
                 messageId);
        co_return false;
    }
    const PlayOptions options{.startPosition = start};
    co_await playMessage(*landed, options);
    co_return true;
}

bool PlayerManager::isSelectionDropped(const std::shared_ptr<IPlayQueue>& queue) const
{
    const std::optional<Message> selected = m_selectedMessage.value();
    return queue && queue->droppedMessageId() && selected &&
           *queue->droppedMessageId() == selected->messageId;
}

QCoro::Task<void> PlayerManager::leaveDroppedSelection(std::shared_ptr<IPlayQueue> queue,
                                                       std::optional<bool> wantsPlaybackGiven)
{
    const auto keep = shared_from_this();
    m_droppedSelectionId = queue->droppedMessageId();
    if (isWaiting(m_phase.value())) {
        co_return;
    }
    if (m_queueMovesInProgress > 0) {
        m_log->d(QStringLiteral("[LeaveDroppedSelection] a queue move in progress moves on"));
        co_return;
    }
    m_log->d(QStringLiteral("[LeaveDroppedSelection] ") + m_droppedSelectionId.value_or(QString()) +
             QStringLiteral(" was deleted or canceled"));
    const bool wants = wantsPlaybackGiven.value_or(wantsPlayback());
    m_playRequested = false;
    const std::optional<Message> selected = m_selectedMessage.value();
    co_await cancelStreams();
    if (m_deps.audio->playerState().playing) {
        (void)co_await m_deps.audio->pausePlayer();
    }
    co_await stopTTS();
    const std::optional<Message> landed = co_await asQueueMove(leaveMove(queue, wants));
    if (m_playbackStopped || m_playRequested || !isQueueInUse(queue)) {
        m_log->d(QStringLiteral("[LeaveDroppedSelection] superseded while moving on"));
        co_return;
    }
    if (landed) {
        ensureAroundAndCache(queue);
        const PlayOptions options{.autoPlay = wants && !m_userPaused};
        co_await playMessage(*landed, options);
        co_return;
    }
    if (wants && isLiveSetAside()) {
        co_await handBackToLive();
        co_return;
    }
    if (wants && canWaitAfter(selected)) {
        co_await enterToWaitingRoom(false);
        co_return;
    }
    setPhase(PlayerClosed{});
    co_await closeOrHandBackToLive(selected);
}

// ---- entries that build a queue

QCoro::Task<void> PlayerManager::startChannelQueue(QString messageId, QString conversationId,
                                                   std::optional<Duration> startPosition)
{
    const auto keep = shared_from_this();
    if (!m_deps.playQueues) {
        co_return;
    }
    const std::shared_ptr<IPlayQueue> queue =
        m_deps.playQueues->getPlayQueueByConversationId(conversationId, messageId);
    (void)co_await startQueue(queue, true, startPosition);
    if (!queue->currentMessageId() && !queue->messages().isEmpty()) {
        queue->setCurrentMessage(queue->messages().front());
    }
}

QCoro::Task<void> PlayerManager::startChronologicalByConversation(QString messageId,
                                                                  QString conversationId,
                                                                  bool autoPlay,
                                                                  std::optional<QString> languageId,
                                                                  std::optional<Duration> start)
{
    const auto keep = shared_from_this();
    ++m_playGeneration;
    setLanguageId(languageId);
    saveLeftMessage();
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (queue && queue->isConversation(conversationId)) {
        if (const std::optional<Message> landed = queue->moveToMessageById(messageId)) {
            cacheWindowMessages(queue);
            co_await playMessage(*landed,
                                 PlayOptions{.autoPlay = autoPlay, .startPosition = start});
            co_return;
        }
    }
    if (!m_deps.playQueues) {
        co_return;
    }
    runDetached(
        startQueue(m_deps.playQueues->getPlayQueueByConversationId(conversationId, messageId),
                   autoPlay, start),
        QStringLiteral("startChronologicalByConversation"));
}

QCoro::Task<void> PlayerManager::startChronologicalDiscussionQueue(QString messageId)
{
    const auto keep = shared_from_this();
    if (m_deps.playQueues) {
        (void)co_await startQueue(m_deps.playQueues->getDiscussionPlayQueue(messageId));
    }
}

QCoro::Task<std::optional<QString>> PlayerManager::startNotifiedQueue(QString conversationId)
{
    const auto keep = shared_from_this();
    if (!m_deps.playQueues) {
        co_return std::nullopt;
    }
    if (!co_await m_deps.playQueues->hasNotifiedMessages(conversationId)) {
        m_log->d(QStringLiteral("[StartNotifiedQueue] no notified messages for ") + conversationId +
                 QStringLiteral(", skipping"));
        co_return std::nullopt;
    }
    co_return co_await startQueue(
        m_deps.playQueues->getNotifiedPlayQueueByConversationId(conversationId));
}

QCoro::Task<void> PlayerManager::startNotifiedWorkspaceQueue(QString workspaceId)
{
    const auto keep = shared_from_this();
    if (!m_deps.playQueues) {
        co_return;
    }
    if (!co_await m_deps.playQueues->hasNotifiedMessages()) {
        m_log->d(QStringLiteral("[StartNotifiedWorkspaceQueue] no notified messages, skipping"));
        co_return;
    }
    (void)co_await startQueue(m_deps.playQueues->getNotifiedForAWorkspace(workspaceId));
}

QCoro::Task<std::optional<QString>> PlayerManager::startCatchUpQueue(QString conversationId,
                                                                     QString labelId)
{
    const auto keep = shared_from_this();
    if (!m_deps.playQueues) {
        co_return std::nullopt;
    }
    co_return co_await startQueue(
        m_deps.playQueues->getCatchUpPlayQueueByConversationId(conversationId, labelId));
}

QCoro::Task<std::shared_ptr<PlayQueue>>
PlayerManager::prepareUnseenQueue(QString conversationId, QString currentUserId,
                                  QSet<QString> completedIds, qint64 seenSeq)
{
    const auto keep = shared_from_this();
    const int generation = ++m_playGeneration;
    if (!m_deps.playQueues) {
        co_return std::shared_ptr<PlayQueue>();
    }
    std::shared_ptr<PlayQueue> queue = m_deps.playQueues->getUnseenPlayQueueByConversationId(
        conversationId, currentUserId, completedIds, seenSeq);
    auto loading = preload(queue);
    const std::optional<bool> loaded =
        co_await withTimeout(m_deps.clock, std::move(loading), std::chrono::seconds(2));
    if (!loaded) {
        m_log->d(QStringLiteral("[StartUnseenQueue] the first unseen messages are still "
                                "loading, starting with what is stored"));
    }
    if (generation != m_playGeneration) {
        m_log->d(QStringLiteral("[StartUnseenQueue] superseded while loading, not starting"));
        co_return std::shared_ptr<PlayQueue>();
    }
    co_return queue;
}

QCoro::Task<std::optional<QString>>
PlayerManager::startPreparedQueue(std::shared_ptr<PlayQueue> queue)
{
    return startQueue(std::move(queue));
}

QCoro::Task<void> PlayerManager::playPermalinkMessage(QString messageId, bool autoPlay,
                                                      std::optional<Duration> startPosition)
{
    const auto keep = shared_from_this();
    if (m_deps.playQueues) {
        (void)co_await startQueue(m_deps.playQueues->getSingleMessagePlayQueue(messageId), autoPlay,
                                  startPosition);
    }
}

QCoro::Task<void> PlayerManager::playSingleMessage(SingleMessageOptions options)
{
    const auto keep = shared_from_this();
    ++m_playGeneration;
    co_await clearQueue();
    m_log->d(QStringLiteral("[PlaySingleMessage]"));
    const std::optional<Message> message =
        options.message ? options.message
                        : (options.shareLink ? options.shareLinkMessage : std::nullopt);
    const std::optional<SharedMessage> shared = options.forwardedSharedMessage;
    m_sharedMessage.add(shared);
    if (options.shareLink) {
        m_shareLinkId.add(options.shareLink);
    }
    if (message) {
        m_queueMessages.add(QList<Message>{*message});
        std::optional<QString> language;
        if (options.languageId) {
            language = options.languageId;
        } else if (options.useOriginalLanguage && message->language) {
            language = message->language;
        } else if (options.useCurrentLanguage) {
            language = m_languageId.value();
        } else {
            const GetTranslatedMessageInfo getInfo;
            const Result<TranslatedMessageInfo> info = getInfo.call({.message = message});
            language = info ? std::optional<QString>(info->languageId) : message->language;
        }
        setLanguageId(language);
    }
    // Bound first: g++ 12 destroys an aggregate written inside a co_await twice.
    const PlayOptions play{
        .autoPlay = options.autoPlay, .sharedMessage = shared, .startPosition = options.position};
    co_await playMessage(message, play);
}

QCoro::Task<void> PlayerManager::clearQueue()
{
    const auto keep = shared_from_this();
    m_log->d(QStringLiteral("Cleared Queue"));
    publishState({.playButtonState = PlayButtonState::pause,
                  .messageState = MessageState::initializing,
                  .playing = false,
                  .buffering = false,
                  .isPaused = false});
    if (isLiveQueue()) {
        setLiveAside();
    }
    forgetWaitingFront();
    co_await pause();
    m_queueMessages.add(QList<Message>());
    m_queueSubscription.cancel();
    if (m_currentRun) {
        m_currentRun->result.complete(std::nullopt);
        m_currentRun.reset();
    }
    setPhase(PlayerClosed{});
    m_playQueue.add(nullptr);
    if (m_liveSpeed.value()) {
        m_liveSpeed.add(std::nullopt);
    }
    updateLivePlayback();
    co_await cancelStreams();
}

// ---- navigation

bool PlayerManager::hasNextMessage() const
{
    if (isWaiting(m_phase.value())) {
        return false;
    }
    return nextMessage().has_value();
}

bool PlayerManager::hasPreviousMessage() const
{
    if (isWaiting(m_phase.value())) {
        return true;
    }
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    const std::optional<qsizetype> index = queue ? queue->getCurrentMessageIndex() : std::nullopt;
    return index && *index >= 1;
}

void PlayerManager::updateNavigation()
{
    setIfChanged(m_navigation,
                 Navigation{.hasNext = hasNextMessage(), .hasPrevious = hasPreviousMessage()});
}

std::optional<Message> PlayerManager::nextMessage() const
{
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!queue) {
        return std::nullopt;
    }
    const std::optional<Message> next = queue->nextMessage();
    const std::optional<Message> front = waitingFrontNext(next);
    return front ? front : next;
}

// ---- holds

QueueHoldPtr PlayerManager::holdQueue(QueueHoldOwner owner)
{
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    auto hold = std::make_shared<QueueHold>(owner, [weak](QueueHoldPtr h) {
        return releaseHoldOf(weak, std::move(h), [](PlayerManager& self, QueueHoldPtr held) {
            return self.releaseHold(std::move(held));
        });
    });
    if (!m_playQueue.value() || !m_selectedMessage.value()) {
        return hold;
    }
    m_queueHolds.push_back(hold);
    m_log->d(QStringLiteral("[QueueHold] ") + enumToText(kQueueHoldOwnerNames, owner) +
             QStringLiteral(" holds the queue (") + QString::number(m_queueHolds.size()) +
             QStringLiteral(" holds)"));
    return hold;
}

QList<QueueHoldOwner> PlayerManager::queueHoldOwners() const
{
    QList<QueueHoldOwner> out;
    for (const QueueHoldPtr& hold : m_queueHolds) {
        out.append(hold->owner());
    }
    return out;
}

QCoro::Task<void> PlayerManager::releaseHold(QueueHoldPtr hold)
{
    const auto keep = shared_from_this();
    const auto found = std::find(m_queueHolds.begin(), m_queueHolds.end(), hold);
    if (found == m_queueHolds.end()) {
        co_return;
    }
    m_queueHolds.erase(found);
    m_log->d(QStringLiteral("[QueueHold] ") + enumToText(kQueueHoldOwnerNames, hold->owner()) +
             QStringLiteral(" lets go of the queue (") + QString::number(m_queueHolds.size()) +
             QStringLiteral(" holds left)"));
    if (!m_queueHolds.empty()) {
        co_return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    const bool atEnd =
        m_heldAtEndMessageId && selected && *m_heldAtEndMessageId == selected->messageId;
    m_heldAtEndMessageId.reset();
    if (atEnd && !m_pausedForRecordingId) {
        m_userPaused = false;
        co_await playNextMessageTo(std::nullopt);
    }
}

void PlayerManager::endHolds()
{
    if (m_queueHolds.empty() && !m_heldAtEndMessageId) {
        return;
    }
    if (!m_queueHolds.empty()) {
        QStringList owners;
        for (const QueueHoldPtr& hold : m_queueHolds) {
            owners << enumToText(kQueueHoldOwnerNames, hold->owner());
        }
        m_log->d(QStringLiteral("[QueueHold] playback moved on; ending ") +
                 owners.join(QStringLiteral(", ")));
    }
    m_queueHolds.clear();
    m_heldAtEndMessageId.reset();
}

bool PlayerManager::isHeldAtEnd() const
{
    const std::optional<Message> selected = m_selectedMessage.value();
    return !m_queueHolds.empty() && m_heldAtEndMessageId && selected &&
           *m_heldAtEndMessageId == selected->messageId;
}

QCoro::Task<void> PlayerManager::resumeTappedMessage()
{
    const auto keep = shared_from_this();
    if (!isHeldAtEnd()) {
        co_await resume({});
        co_return;
    }
    endHolds();
    co_await seek(Duration::zero());
    co_await resume({.wasPlaying = true});
}

// ---- recording

bool PlayerManager::isPlaybackIntended() const
{
    return m_selectedMessage.value() && m_autoPlay && !m_userPaused && !m_playbackStopped &&
           !m_pausedAtEnd;
}

QCoro::Task<bool> PlayerManager::pauseForRecording()
{
    const auto keep = shared_from_this();
    m_playRequested = true;
    if (!isPlaybackIntended()) {
        co_return false;
    }
    m_pausedForRecordingId = m_selectedMessage.value()->messageId;
    co_await pause();
    co_return true;
}

QCoro::Task<void> PlayerManager::recordingFinished(bool playOn)
{
    const auto keep = shared_from_this();
    const std::optional<QString> paused = m_pausedForRecordingId;
    m_pausedForRecordingId.reset();
    const std::optional<Message> selected = m_selectedMessage.value();
    if (paused && playOn && selected && selected->messageId == *paused) {
        co_await resumeAfterInterruption();
    }
}

} // namespace ondrel

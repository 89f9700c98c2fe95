// The player manager in live mode and in the waiting room: the live queue run beside other
// playback (set aside, handed back to), the live wait and the waiting room for the next message
// from somebody else, the live status and speed, the live configuration of the main player and
// the still-recording watch of the selected streaming message.
#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/i_play_queue.h"
#include "data/player/play_queue_service/play_queue.h"
#include "data/player/play_queue_service/play_queue_service.h"
#include "data/player/player_manager/background_handler.h"
#include "data/player/player_manager/converter/audio_service_state_converter.h"
#include "data/player/player_manager/player_manager.h"
#include "data/preferences/local_repository.h"
#include "domain/core/string_extensions.h"
#include "platform/async/detached.h"

namespace ondrel {

using audio::Duration;

namespace {

std::optional<Message> storedValue(const Result<std::optional<Message>>& event)
{
    return event ? *event : std::nullopt;
}

qint64 msSinceEpoch(SysTime time)
{
    return std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

} // namespace

bool PlayerManager::isLiveQueue(const std::shared_ptr<IPlayQueue>& queue) const
{
    const auto* kind = dynamic_cast<const PlayQueue*>(queue.get());
    return kind && std::holds_alternative<LivePlayQueueData>(kind->data());
}

bool PlayerManager::isLiveQueue() const
{
    return isLiveQueue(m_playQueue.value());
}

bool PlayerManager::isLiveSetAside() const
{
    return m_liveRun && !isQueueInUse(m_liveRun->queue);
}

bool PlayerManager::isMine(const Message& message) const
{
    const std::optional<MyProfile> me = m_deps.preferences->getMyProfile();
    return me && message.creatorId == me->id;
}

// ---- starting and stopping

QCoro::Task<void> PlayerManager::startLiveQueue(QString userId,
                                                std::shared_ptr<BehaviorSubject<LiveScope>> scope,
                                                SysTime since, SysTime notifiedSince)
{
    const auto keep = shared_from_this();
    co_await stopLiveQueue();
    const bool onMessage =
        std::holds_alternative<PlayerOnMessage>(m_phase.value()) && !m_pausedAtEnd;
    if (!onMessage) {
        co_await closePlayer();
    }
    if (!m_deps.playQueues) {
        co_return;
    }
    const Result<QList<MessageListEntry>> inProgress =
        co_await m_deps.messages->getInProgressMessageList(userId);
    const QSet<QString> join =
        inProgress ? live_playback::liveRecordingsToJoin(*inProgress, scope->value(), since)
                   : QSet<QString>();
    m_takenFromLive->clear();
    const std::shared_ptr<PlayQueue> queue = m_deps.playQueues->getLivePlayQueue(
        userId, join, scope, msSinceEpoch(since), *m_takenFromLive, msSinceEpoch(notifiedSince));
    runDetached(startQueueRun(queue, true, std::nullopt, onMessage),
                QStringLiteral("startLiveQueue"));
}

QCoro::Task<void> PlayerManager::stopLiveQueue()
{
    const auto keep = shared_from_this();
    if (m_liveRun) {
        const QueueRunPtr run = m_liveRun;
        const bool inUse = isQueueInUse(run->queue);
        m_liveRun.reset();
        m_liveCutOff = false;
        m_takenFromLive->clear();
        m_deferredStart = {};
        run->subscription.cancel();
        run->result.complete(std::nullopt);
        if (inUse) {
            co_await closePlayer();
            m_queueSubscription.cancel();
            m_playQueue.add(nullptr);
            m_queueMessages.add(QList<Message>());
        }
    }
    updateLivePlayback();
}

void PlayerManager::takeFromLive(const Message& message)
{
    if (!isLiveSetAside()) {
        return;
    }
    m_takenFromLive->insert(message.messageId);
    const QString id = message.messageId;
    if (m_liveRun->queue->removeUnplayedWhere(
            [id](const Message& queued) { return queued.messageId == id; })) {
        updateLivePlayback();
    }
}

void PlayerManager::setLiveAside()
{
    if (!isLiveQueue()) {
        return;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    const std::optional<Message>& current =
        m_liveRun ? m_liveRun->queue->currentMessage() : std::optional<Message>();
    m_liveCutOff = std::holds_alternative<PlayerOnMessage>(m_phase.value()) && selected &&
                   current && current->messageId == selected->messageId;
    forgetWaitingFront();
}

QCoro::Task<void> PlayerManager::handBackToLive()
{
    const auto keep = shared_from_this();
    if (!isLiveSetAside()) {
        co_return;
    }
    const QueueRunPtr run = m_liveRun;
    const std::shared_ptr<IPlayQueue> live = run->queue;
    const std::optional<Message> message = std::holds_alternative<PlayerOnMessage>(m_phase.value())
                                               ? m_selectedMessage.value()
                                               : std::nullopt;
    const std::shared_ptr<IPlayQueue> inUse = m_playQueue.value();
    if (!inUse || !message || !canWaitAfter(message)) {
        forgetWaitingFront();
        m_queueSubscription.cancel();
    } else {
        // Its listening goes on: it waits behind live for its conversation.
        m_waitingFront = inUse;
        m_waitingFrontConversationId = message->conversationId;
    }
    const std::optional<Message> cutOff =
        m_liveCutOff ? live->currentMessage() : std::optional<Message>();
    m_liveCutOff = false;
    m_log->d(QStringLiteral("[HandBackToLive] cut off: ") +
             (cutOff ? cutOff->messageId : QStringLiteral("null")) +
             QStringLiteral(", front waits: ") +
             (m_waitingFront ? QStringLiteral("true") : QStringLiteral("false")));
    m_playQueue.add(live);
    m_queueMessages.add(live->messages());
    run->knownLength = live->length();
    updateLivePlayback();
    m_playbackStopped = false;
    const bool recording = m_deps.audio->isRecording();
    if (run->started) {
        if (!cutOff || !isPlayableInQueue(*cutOff) ||
            m_takenFromLive->contains(cutOff->messageId)) {
            const std::optional<Message> target = waitTarget(live);
            if (target && !isNotReadyToPlay(*target) && !recording) {
                co_await playNextMessageTo(target->messageId);
                co_return;
            }
        } else if (!recording) {
            co_await playMessage(*cutOff, {});
            co_return;
        } else {
            m_deferredStart = [replay = *cutOff](PlayerManager& self) {
                return self.playMessage(replay, {});
            };
        }
        if (message) {
            co_await enterToWaitingRoom(false);
        } else if (live->currentMessage()) {
            co_await enterLiveWait(*live->currentMessage());
        }
        co_return;
    }
    if (live->currentMessage()) {
        // While the user records, the run puts its own start off.
        co_await beginRun(run);
        if (!recording) {
            co_return;
        }
    }
    if (message) {
        if (m_waitingFront) {
            co_await enterToWaitingRoom(false);
        } else {
            co_await closePlayer();
        }
    }
}

QCoro::Task<void> PlayerManager::closeOrHandBackToLive(std::optional<Message> lastMessage)
{
    const auto keep = shared_from_this();
    if (!m_liveRun) {
        co_await closePlayer();
        co_return;
    }
    const int generation = m_playGeneration;
    const bool liveInUse = isLiveQueue();
    const std::optional<Message> last =
        liveInUse ? (lastMessage ? lastMessage : m_selectedMessage.value()) : std::nullopt;
    co_await closePlayer();
    if (generation != m_playGeneration) {
        co_return;
    }
    if (!liveInUse) {
        co_await endFrontAndHandBackToLive();
    } else if (last && m_liveRun && m_liveRun->started) {
        co_await enterLiveWait(*last);
    }
}

QCoro::Task<void> PlayerManager::returnToLive()
{
    const auto keep = shared_from_this();
    if (!isLiveSetAside()) {
        co_return;
    }
    const int generation = ++m_playGeneration;
    co_await closePlayer();
    if (generation == m_playGeneration) {
        runDetached(endFrontAndHandBackToLive(), QStringLiteral("handBackToLive"));
    }
}

void PlayerManager::passOverLiveBacklog(const std::shared_ptr<IPlayQueue>& queue)
{
    if (queue->messages().isEmpty()) {
        return;
    }
    const Message last = queue->messages().back();
    if (queue->currentMessageId() == std::optional<QString>(last.messageId)) {
        return;
    }
    queue->markPlaybackStarted();
    queue->setCurrentMessage(last);
    queue->clearDroppedGap();
    updateLivePlayback();
}

QCoro::Task<void> PlayerManager::enterLiveWait(Message last)
{
    const auto keep = shared_from_this();
    if (isWaiting(m_phase.value())) {
        co_return;
    }
    m_playbackStopped = false;
    m_userPaused = false;
    endHolds();
    ++m_waitGeneration;
    setPhase(PlayerWaiting{.lastMessage = last,
                           .position = std::chrono::milliseconds(last.durationMs),
                           .held = false,
                           .live = true,
                           .sharedConversationId = m_waitingFrontConversationId});
    publishState({.playButtonState = PlayButtonState::pause,
                  .messageState = MessageState::initializing,
                  .playing = false,
                  .buffering = false});
    co_await calculateWaitingRoom();
}

// ---- the waiting room

bool PlayerManager::canWaitAfter(const std::optional<Message>& message) const
{
    if (!message) {
        return false;
    }
    if (isLiveQueue()) {
        return true;
    }
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    const auto* kind = dynamic_cast<const PlayQueue*>(queue.get());
    const bool single = kind && std::holds_alternative<SingleMessagePlayQueueData>(kind->data());
    const bool onScreen = !m_appHidden && message->conversationId &&
                          m_conversationsOnScreen.contains(*message->conversationId);
    return m_deps.preferences->isWaitingRoomEnabled() && onScreen && queue && !single;
}

QCoro::Task<void> PlayerManager::enterToWaitingRoom(bool fromSwipe)
{
    const auto keep = shared_from_this();
    const std::optional<Message> selected = m_selectedMessage.value();
    if (isWaiting(m_phase.value()) || !canWaitAfter(selected)) {
        co_return;
    }
    const Duration position = m_currentPosition.value() > Duration::zero()
                                  ? m_currentPosition.value()
                                  : m_duration.value();
    m_loadTimeoutTimer.cancel();
    m_executionId.clear();
    track(QStringLiteral("Play Queue Waiting"),
          {{QStringLiteral("from_swipe"),
            fromSwipe ? QStringLiteral("true") : QStringLiteral("false")}});
    m_isExitingWaitingRoomWithMessage = false;
    co_await cancelStreams();
    if (!m_executionId.isEmpty() || m_selectedMessage.value() != selected ||
        !std::holds_alternative<PlayerOnMessage>(m_phase.value())) {
        co_return;
    }
    endHolds();
    m_userPaused = false;
    publishState({.playButtonState = PlayButtonState::pause,
                  .messageState = MessageState::initializing,
                  .playing = false,
                  .buffering = false});
    ++m_waitGeneration;
    setPhase(PlayerWaiting{.lastMessage = selected,
                           .position = position,
                           .held = false,
                           .live = isLiveQueue(),
                           .sharedConversationId = m_waitingFrontConversationId});
    (void)co_await m_deps.audio->stopPlayer();
    m_loadedMessageId.clear();
    for (BehaviorSubject<bool>* flag : {&m_isAudioLoading, &m_isAudioLoaded, &m_isAudioPlaying,
                                        &m_isAudioCompleted, &m_isAudioBuffering}) {
        setIfChanged(*flag, false);
    }
    if (m_deps.backgroundHandler) {
        m_deps.backgroundHandler->setPlaybackState(
            MediaPlaybackState{.updateTime = m_deps.clock.now()});
        const std::optional<PlayerMediaItem> shown = m_deps.backgroundHandler->mediaItem();
        m_deps.backgroundHandler->setMedia(
            PlayerMediaItem{.id = QStringLiteral("waiting_room"),
                            .title = tr(QStringLiteral("waiting_for_next_message")),
                            .album = shown ? shown->album : std::nullopt,
                            .playable = true});
    }
    co_await calculateWaitingRoom();
}

std::optional<Message> PlayerManager::waitTarget(const std::shared_ptr<IPlayQueue>& queue) const
{
    if (!queue) {
        return std::nullopt;
    }
    for (const Message& message : queue->upcomingMessages()) {
        if (!isMine(message)) {
            return message;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> PlayerManager::calculateWaitingRoom()
{
    const auto keep = shared_from_this();
    const bool recording = m_deps.audio->isRecording();
    if (m_deferredStart && !recording) {
        const auto start = std::move(m_deferredStart);
        m_deferredStart = {};
        co_await start(*this);
        co_return;
    }
    if (isLiveStopped()) {
        co_await resumeLiveIfStopped();
        co_return;
    }
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (!waiting || waiting->held || !queue || recording) {
        co_return;
    }
    const std::optional<Message> target = waitTarget(queue);
    if (target && !isNotReadyToPlay(*target)) {
        co_await cancelWaitingRoom(false, target->messageId, std::nullopt);
        co_return;
    }
    if (const std::optional<Message> frontTarget = waitingFrontTarget();
        frontTarget && m_waitingFront) {
        const std::shared_ptr<IPlayQueue> front = m_waitingFront;
        const std::optional<QString> conversation = m_waitingFrontConversationId;
        activateWaitingFront();
        co_await cancelWaitingRoom(false, frontTarget->messageId, std::nullopt);
        if (isWaiting(m_phase.value()) && isQueueInUse(front)) {
            co_await parkBehindLive(front, conversation);
        }
        co_return;
    }
    if (!target) {
        stopWatchingArrival();
        co_return;
    }
    watchArrival(*target, queue);
}

void PlayerManager::watchArrival(const Message& message, std::shared_ptr<IPlayQueue> queue)
{
    if (m_watchedArrivalId == message.messageId) {
        return;
    }
    stopWatchingArrival();
    m_watchedArrivalId = message.messageId;
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    std::weak_ptr<IPlayQueue> weakQueue = queue;
    m_arrivalSubscription =
        m_deps.messages->watchById(message.messageId)
            .listen([weak, weakQueue](const Result<std::optional<Message>>& e) {
                auto self = weak.lock();
                const std::optional<Message> stored = storedValue(e);
                if (!self || !stored || isNotReadyToPlay(*stored)) {
                    return;
                }
                self->stopWatchingArrival();
                auto queue = weakQueue.lock();
                if (!queue || !self->isQueueInUse(queue) || !isWaiting(self->m_phase.value())) {
                    return;
                }
                if (!queue->dropIfDeleted(*stored)) {
                    runDetached(queue->refreshMessage(*stored), QStringLiteral("refreshMessage"));
                }
                runDetached(self->calculateWaitingRoom(), QStringLiteral("calculateWaitingRoom"));
            });
}

void PlayerManager::stopWatchingArrival()
{
    m_arrivalSubscription.cancel();
    m_watchedArrivalId.reset();
}

QCoro::Task<void> PlayerManager::cancelWaitingRoom(bool fromSwipe, QString nextMessageId,
                                                   std::optional<Duration> startPosition)
{
    const auto keep = shared_from_this();
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    if (!waiting || m_resumingWaitGeneration == m_waitGeneration) {
        co_return;
    }
    const PlayerWaiting wait = *waiting;
    const int generation = m_waitGeneration;
    m_resumingWaitGeneration = generation;
    m_loadTimeoutTimer.cancel();
    m_executionId.clear();
    AnalyticsData data{{QStringLiteral("from_swipe"),
                        fromSwipe ? QStringLiteral("true") : QStringLiteral("false")}};
    const bool toArrival = !nextMessageId.trimmed().isEmpty();
    if (toArrival) {
        data.push_back({QStringLiteral("message_id"), nextMessageId});
    }
    track(QStringLiteral("Play Queue Waiting Resume"), data);
    m_isExitingWaitingRoomWithMessage = toArrival;
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (toArrival && queue) {
        const IPlayQueue::PlayheadMark mark = queue->markPlayhead();
        co_await playNextMessageTo(nextMessageId);
        const auto* still = std::get_if<PlayerWaiting>(&m_phase.value());
        if (still && generation == m_waitGeneration) {
            if (isQueueInUse(queue)) {
                queue->restorePlayhead(mark);
            }
            if (queue->getMessageIndex(nextMessageId) >= 0) {
                setWaitHeld(true);
            }
        }
    } else if (wait.lastMessage) {
        const Message last = *wait.lastMessage;
        const PlayOptions options{.startPosition = startPosition};
        if (!queue) {
            co_await playMessage(last, options);
        } else if (queue->droppedMessageId() != std::optional<QString>(last.messageId) &&
                   queue->getMessageIndex(last.messageId) >= 0) {
            co_await playMessage(last, options);
        } else if (const std::optional<Message> back =
                       co_await asQueueMove(queue->moveToPrevious())) {
            co_await playMessage(*back, {});
        }
    }
    if (m_resumingWaitGeneration == generation) {
        m_resumingWaitGeneration.reset();
    }
    co_await calculateWaitingRoom();
    co_await m_deps.clock.delay(std::chrono::milliseconds(50));
    m_isExitingWaitingRoomWithMessage = false;
}

void PlayerManager::setWaitHeld(bool held)
{
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    if (!waiting) {
        return;
    }
    PlayerWaiting copy = *waiting;
    copy.held = held;
    setPhase(copy);
    publishState({.playButtonState = held ? PlayButtonState::play : PlayButtonState::pause,
                  .messageState = MessageState::initializing,
                  .playing = false,
                  .buffering = false});
    if (!held) {
        runDetached(calculateWaitingRoom(), QStringLiteral("calculateWaitingRoom"));
    }
}

void PlayerManager::endWait()
{
    if (!isWaiting(m_phase.value())) {
        return;
    }
    m_playbackStopped = true;
    setPhase(PlayerClosed{});
    publishState({.playButtonState = PlayButtonState::play,
                  .messageState = MessageState::noAudio,
                  .playing = false,
                  .buffering = false});
    runDetached(stopBackgroundPlayback(), QStringLiteral("stopBackgroundPlayback"));
}

void PlayerManager::enterConversation(QString conversationId)
{
    m_conversationsOnScreen.append(conversationId);
    if (isLiveQueue()) {
        endWaitingFrontIfLeft(conversationId);
        return;
    }
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    if (waiting && waiting->lastMessage &&
        waiting->lastMessage->conversationId != std::optional<QString>(conversationId)) {
        endWait();
    }
}

void PlayerManager::leaveConversation(QString conversationId)
{
    const qsizetype at = m_conversationsOnScreen.lastIndexOf(conversationId);
    if (at < 0) {
        return;
    }
    m_conversationsOnScreen.removeAt(at);
    setAppHidden(m_appHidden);
}

void PlayerManager::setAppHidden(bool hidden)
{
    m_appHidden = hidden;
    if (!hidden) {
        // The application came back: live playback the system stopped meanwhile plays on.
        runDetached(resumeLiveIfStopped(), QStringLiteral("resumeLiveIfStopped"));
    }
    if (isLiveQueue()) {
        endWaitingFrontIfLeft(std::nullopt);
        return;
    }
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    if (!waiting || waiting->live) {
        return;
    }
    const std::optional<QString> conversation =
        waiting->lastMessage ? waiting->lastMessage->conversationId : std::nullopt;
    if (!isOnScreen(conversation)) {
        endWait();
    }
}

bool PlayerManager::isOnScreen(const std::optional<QString>& conversationId) const
{
    return !m_appHidden && conversationId && m_conversationsOnScreen.contains(*conversationId);
}

// ---- the waiting front

void PlayerManager::forgetWaitingFront()
{
    m_waitingFront.reset();
    m_waitingFrontConversationId.reset();
}

void PlayerManager::dropWaitingFront()
{
    if (!m_waitingFront) {
        return;
    }
    forgetWaitingFront();
    m_queueSubscription.cancel();
    syncSharedConversation();
}

QCoro::Task<void> PlayerManager::endFrontAndHandBackToLive()
{
    const auto keep = shared_from_this();
    m_userPaused = false;
    forgetWaitingFront();
    m_queueSubscription.cancel();
    co_await handBackToLive();
}

void PlayerManager::syncSharedConversation()
{
    const auto* waiting = std::get_if<PlayerWaiting>(&m_phase.value());
    if (waiting && waiting->live && waiting->sharedConversationId != m_waitingFrontConversationId) {
        PlayerWaiting copy = *waiting;
        copy.sharedConversationId = m_waitingFrontConversationId;
        setPhase(copy);
    }
}

std::optional<Message> PlayerManager::waitingFrontTarget() const
{
    if (!m_waitingFront || !m_liveRun || !isQueueInUse(m_liveRun->queue)) {
        return std::nullopt;
    }
    const std::shared_ptr<IPlayQueue> live = m_liveRun->queue;
    const qsizetype passed = live->getCurrentMessageIndex().value_or(-1);
    for (const Message& message : m_waitingFront->upcomingMessages()) {
        if (isMine(message)) {
            continue;
        }
        const qsizetype inLive = live->getMessageIndex(message.messageId);
        if (inLive >= 0 && inLive <= passed) {
            // Live played it already.
            continue;
        }
        return isNotReadyToPlay(message) ? std::nullopt : std::optional<Message>(message);
    }
    return std::nullopt;
}

std::optional<Message> PlayerManager::waitingFrontNext(const std::optional<Message>& message) const
{
    if (!m_waitingFront) {
        return std::nullopt;
    }
    // A ready live message goes first; the front is offered only when live has nothing ready.
    if (!message || isNotReadyToPlay(*message)) {
        return waitingFrontTarget();
    }
    return std::nullopt;
}

void PlayerManager::activateWaitingFront()
{
    if (!m_waitingFront) {
        return;
    }
    const std::shared_ptr<IPlayQueue> front = m_waitingFront;
    forgetWaitingFront();
    m_liveCutOff = false;
    m_playQueue.add(front);
    m_queueMessages.add(front->messages());
    updateLivePlayback();
}

QCoro::Task<void> PlayerManager::parkBehindLive(std::shared_ptr<IPlayQueue> queue,
                                                std::optional<QString> conversationId)
{
    const auto keep = shared_from_this();
    if (!m_liveRun) {
        co_return;
    }
    m_waitingFront = queue;
    m_waitingFrontConversationId = conversationId;
    const std::shared_ptr<IPlayQueue> live = m_liveRun->queue;
    m_playQueue.add(live);
    m_queueMessages.add(live->messages());
    m_liveRun->knownLength = live->length();
    updateLivePlayback();
    syncSharedConversation();
    co_await calculateWaitingRoom();
}

void PlayerManager::endWaitingFrontIfLeft(std::optional<QString> enteredConversationId)
{
    if (!m_waitingFrontConversationId) {
        return;
    }
    const bool stays =
        m_deps.preferences->isWaitingRoomEnabled() && isOnScreen(m_waitingFrontConversationId) &&
        (!enteredConversationId || enteredConversationId == m_waitingFrontConversationId);
    if (!stays) {
        dropWaitingFront();
    }
}

// ---- jumping to the live edge and recovering stopped live playback

std::optional<LiveScope> PlayerManager::liveScope() const
{
    const auto* kind = dynamic_cast<const PlayQueue*>(m_playQueue.value().get());
    const auto* live = kind ? std::get_if<LivePlayQueueData>(&kind->data()) : nullptr;
    return live && live->scope ? std::optional<LiveScope>(live->scope->value()) : std::nullopt;
}

std::optional<Message> PlayerManager::liveTarget(const std::shared_ptr<IPlayQueue>& queue) const
{
    std::optional<Message> recording;
    std::optional<Message> latest;
    for (qsizetype i = queue->getCurrentMessageIndex().value_or(0); i < queue->length(); ++i) {
        const Message& m = queue->messages()[i];
        if (!isPlayableInQueue(m)) {
            continue;
        }
        if (m.status == MessageStatus::inprogress &&
            (!recording || m.messageTs < recording->messageTs)) {
            recording = m;
        }
        if (!latest || m.messageTs > latest->messageTs) {
            latest = m;
        }
    }
    return recording ? recording : latest;
}

QCoro::Task<std::optional<Duration>> PlayerManager::liveEdgeOf(Message target, bool onTarget)
{
    const auto keep = shared_from_this();
    const std::optional<Message> stored = co_await m_deps.messages->readOne(target.messageId);
    if ((stored ? stored->status : target.status) != MessageStatus::inprogress) {
        co_return std::nullopt;
    }
    Duration longest = std::chrono::milliseconds(target.durationMs);
    if (stored) {
        longest = std::max<Duration>(longest, std::chrono::milliseconds(stored->durationMs));
    }
    if (onTarget) {
        longest = std::max(longest, m_deps.audio->playerDuration());
    }
    const Duration edge = longest - std::chrono::seconds(3);
    co_return edge > Duration::zero() ? std::optional<Duration>(edge) : std::nullopt;
}

QCoro::Task<bool> PlayerManager::jumpToLive()
{
    const auto keep = shared_from_this();
    if (!isLiveQueue() || isWaiting(m_phase.value())) {
        co_return false;
    }
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    const std::optional<Message> target = liveTarget(queue);
    if (!target) {
        co_return false;
    }
    const std::optional<Message> selected = m_selectedMessage.value();
    const bool onTarget = selected && selected->messageId == target->messageId;
    const std::optional<Duration> edge = co_await liveEdgeOf(*target, onTarget);
    const std::optional<LiveScope> scope = liveScope();
    const Message anchor = *target;
    const auto keepAfter = [scope, anchor](const Message& m) {
        if (scope && scope->isPriority(m)) {
            return true;
        }
        return m.messageTs > anchor.messageTs ||
               (m.messageTs == anchor.messageTs && m.messageId > anchor.messageId);
    };
    if (!onTarget) {
        if (!queue->passOverUpTo(target->messageId, keepAfter)) {
            co_return false;
        }
        co_return co_await playQueuedMessageById(target->messageId, edge);
    }
    if (!edge || m_currentPosition.value() >= *edge) {
        co_return false;
    }
    queue->passOverUpTo(target->messageId, keepAfter);
    co_await seek(*edge);
    updateLivePlayback();
    co_return true;
}

bool PlayerManager::isLiveStopped() const
{
    if (!isLiveQueue() || !m_selectedMessage.value() || isWaiting(m_phase.value()) || !m_autoPlay ||
        m_userPaused || m_playbackStopped || m_queueMovesInProgress > 0 ||
        !m_isAudioLoaded.value() || m_isAudioLoading.value() || m_isAudioBuffering.value() ||
        m_deps.audio->isRecording()) {
        return false;
    }
    const audio::PlayerState state = m_deps.audio->playerState();
    return !state.playing && (state.processingState == audio::ProcessingState::idle ||
                              state.processingState == audio::ProcessingState::ready);
}

QCoro::Task<void> PlayerManager::resumeLiveIfStopped()
{
    const auto keep = shared_from_this();
    if (m_liveResumeInFlight) {
        // One recovery at a time: a request meanwhile waits for the running one.
        const Completer<void> running = *m_liveResumeInFlight;
        co_await running.future();
        co_return;
    }
    m_liveResumeInFlight.emplace();
    Completer<void> done = *m_liveResumeInFlight;
    co_await recoverLive();
    m_liveResumeInFlight.reset();
    done.complete();
}

QCoro::Task<void> PlayerManager::recoverLive()
{
    if (!isLiveStopped()) {
        co_return;
    }
    m_log->d(QStringLiteral("[Resume] Live stopped outside the player; playing on"));
    co_await resumeAfterInterruption();
}

// ---- live status and speed

QStringList PlayerManager::liveQueuedIds(const std::shared_ptr<IPlayQueue>& queue) const
{
    const std::optional<qsizetype> index = queue->getCurrentMessageIndex();
    qsizetype skip = 0;
    if (m_liveRun && m_liveRun->started && index) {
        skip = m_liveCutOff ? *index : *index + 1;
    }
    QStringList out;
    for (qsizetype i = skip; i < queue->length(); ++i) {
        if (isPlayableInQueue(queue->messages()[i])) {
            out << queue->messages()[i].messageId;
        }
    }
    return out;
}

void PlayerManager::updateLivePlayback()
{
    if (!m_liveRun) {
        setIfChanged(m_liveSpeed, std::optional<double>());
        emitLivePlayback(std::nullopt);
        updateNavigation();
        return;
    }
    const double speed = live_playback::liveSpeedFor(m_deps.preferences->audioSpeed());
    const std::shared_ptr<IPlayQueue> live = m_liveRun->queue;
    const bool inUse = isQueueInUse(live);
    setIfChanged(m_liveSpeed, inUse ? std::optional<double>(speed) : std::nullopt);
    LivePlaybackStatus status{.speed = speed};
    if (inUse) {
        const bool waiting = m_isWaitingRoom.value();
        const std::optional<qsizetype> index = live->getCurrentMessageIndex();
        status.isWaiting = waiting;
        if (index && !waiting) {
            for (qsizetype i = 0; i < live->length(); ++i) {
                const Message& m = live->messages()[i];
                if (!isPlayableInQueue(m)) {
                    continue;
                }
                if (i > *index) {
                    status.queuedIds << m.messageId;
                } else if (i < *index) {
                    status.hasEarlier = true;
                }
            }
        }
        const std::optional<Message> selected = waiting ? std::nullopt : m_selectedMessage.value();
        if (selected) {
            status.messageId = selected->messageId;
            status.conversationId = selected->conversationId;
            status.behindLiveEdge = live_playback::isBehindLiveEdge(selected, m_duration.value(),
                                                                    m_currentPosition.value());
        }
    } else {
        status.isSetAside = true;
        status.queuedIds = liveQueuedIds(live);
    }
    emitLivePlayback(status);
    updateNavigation();
}

void PlayerManager::updateBehindLiveEdge()
{
    const std::optional<LivePlaybackStatus> last = m_livePlaybackStatus.value();
    if (!last || !last->messageId) {
        return;
    }
    emitLivePlayback(last->withBehindLiveEdge(live_playback::isBehindLiveEdge(
        m_selectedMessage.value(), m_duration.value(), m_currentPosition.value())));
}

void PlayerManager::emitLivePlayback(std::optional<LivePlaybackStatus> status)
{
    setIfChanged(m_livePlaybackStatus, status);
}

bool PlayerManager::isPlayingRecording() const
{
    const std::optional<Message> selected = m_selectedMessage.value();
    if (!selected) {
        return false;
    }
    if (m_selectedRecordingStatus && m_selectedRecordingStatus->first == selected->messageId) {
        return m_selectedRecordingStatus->second;
    }
    return selected->status == MessageStatus::inprogress ||
           selected->status == MessageStatus::paused;
}

QCoro::Task<void> PlayerManager::applyLivePlaybackConfig()
{
    const auto keep = shared_from_this();
    const std::optional<double> speedOverride =
        m_deps.preferences->isSpeedOverrideEnabled()
            ? std::optional<double>(audioSpeedValue(m_deps.preferences->speedOverride()))
            : std::nullopt;
    const LiveConfigKey key{.speedOverride = speedOverride, .recording = isPlayingRecording()};
    if (m_appliedLiveConfigKey == key) {
        co_return;
    }
    m_appliedLiveConfigKey = key;
    if (VoidResult failed = co_await m_deps.audio->setLivePlaybackConfig(
            live_speed::livePlaybackConfigFor(key.recording, key.speedOverride))) {
        if (m_appliedLiveConfigKey == key) {
            m_appliedLiveConfigKey.reset();
        }
        m_log->e(QStringLiteral("Could not set the live playback policy"), {.cause = *failed});
    }
}

QCoro::Task<void> PlayerManager::onRecordingChanged()
{
    const auto keep = shared_from_this();
    co_await applyLivePlaybackConfig();
    const audio::AudioSourcePtr source = m_audioSource.value();
    if (source && source->kind() == audio::AudioSource::Kind::opus) {
        (void)co_await m_deps.audio->setFollowLive(isPlayingRecording());
    }
}

void PlayerManager::onLivePlaybackState(const audio::LivePlaybackState& state)
{
    m_lastLiveState = state;
    setIfChanged(m_liveSpeedNotice, live_speed::liveStreamSpeedNotice(state, isPlayingRecording(),
                                                                      m_isWaitingRoom.value()));
    syncMediaSessionSpeed(state);
}

void PlayerManager::syncMediaSessionSpeed(const audio::LivePlaybackState& state)
{
    if (!m_deps.backgroundHandler) {
        return;
    }
    const bool playing = m_isAudioLoaded.value() && m_deps.audio->playerState().playing;
    if (live_speed::needsMediaSessionSpeedUpdate(playing, m_isWaitingRoom.value(), state,
                                                 m_deps.audio->playerSpeed(),
                                                 m_deps.backgroundHandler->playbackState().speed)) {
        m_deps.backgroundHandler->setPlaybackState(
            AudioServiceStateConverter(*m_deps.audio).convert({}, m_deps.clock));
    }
}

void PlayerManager::watchSelectedRecording(std::optional<QString> messageId)
{
    if (messageId == m_watchedRecordingId) {
        return;
    }
    m_watchedRecordingId = messageId;
    m_recordingWatch.cancel();
    if (!messageId) {
        return;
    }
    const QString id = *messageId;
    Stream<std::optional<Message>> stored = m_deps.messages->watchById(id).map(&storedValue);
    Stream<bool> recording = live_speed::watchStillRecording(
        stored, live_speed::streamGrowthOf(m_deps.audio->playerDurationStream()), m_deps.clock);
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    m_recordingWatch = recording.listen([weak, id](bool isRecording) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        const std::pair<QString, bool> status{id, isRecording};
        if (self->m_selectedRecordingStatus == status) {
            return;
        }
        const bool first = !self->m_selectedRecordingStatus.has_value();
        self->m_selectedRecordingStatus = status;
        if (!first) {
            runDetached(self->onRecordingChanged(), QStringLiteral("onRecordingChanged"));
        }
        self->onLivePlaybackState(self->m_deps.audio->livePlaybackState());
    });
}

} // namespace ondrel

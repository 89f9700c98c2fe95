// The player manager's heard positions (saved when the user leaves, pauses, seeks or rewinds,
// when a message completes and every 10 s while it plays), reading messages without audio aloud,
// and the stop of the media controls.
#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/i_play_queue.h"
#include "data/player/player_manager/player_log_text.h"
#include "data/player/player_manager/player_manager.h"
#include "data/player/player_manager/tts_service.h"
#include "platform/async/detached.h"

namespace ondrel {

using audio::Duration;
using player_text::msOf;

// ---- heard positions

void PlayerManager::saveMessageHeard(const Message& message, Duration position, bool completed)
{
    runDetached(saveMessageHeardTask(msOf(position), message.messageId, completed),
                QStringLiteral("saveMessageHeard"));
}

QCoro::Task<VoidResult> PlayerManager::saveMessageHeardTask(qint64 positionMs, QString messageId,
                                                            bool completed)
{
    const auto keep = shared_from_this();
    const std::shared_ptr<IPlayQueue> queue = m_playQueue.value();
    if (m_droppedSelectionId == messageId ||
        (queue && queue->droppedMessageId() == std::optional<QString>(messageId))) {
        co_return std::nullopt;
    }
    if (messageId != m_loadedMessageId) {
        co_return std::nullopt;
    }
    const qint64 durationMs = msOf(m_duration.value());
    auto done = std::make_shared<Completer<void>>();
    m_pendingHeardSaves.insert(messageId, done);
    AsyncMutex::Lock lock = co_await m_heardLock.lock();
    const Result<bool> saved = co_await m_deps.messages->updateMessageHeard(
        durationMs, messageId, completed ? durationMs : positionMs,
        HeardOptions{.completed = completed, .freezedPosition = positionMs});
    lock.unlock();
    done->complete();
    if (m_pendingHeardSaves.value(messageId) == done) {
        m_pendingHeardSaves.remove(messageId);
    }
    if (!saved) {
        co_return saved.error();
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> PlayerManager::saveMessageHeardForTTSMessage(QString messageId)
{
    const auto keep = shared_from_this();
    AsyncMutex::Lock lock = co_await m_heardLock.lock();
    const std::optional<Message> message = co_await m_deps.messages->getOrLoadMessage(messageId);
    if (!message) {
        co_return std::nullopt;
    }
    const Result<bool> saved = co_await m_deps.messages->updateMessageTTSHeard(message->messageId);
    if (!saved) {
        co_return saved.error();
    }
    co_return std::nullopt;
}

void PlayerManager::reportHeardStatus()
{
    m_heardReportTimer.cancel();
    const std::optional<Message> noted = m_selectedMessage.value();
    if (!m_isAudioLoaded.value() || m_isAudioCompleted.value() || !m_isAudioPlaying.value() ||
        m_isAudioBuffering.value() || !noted) {
        return;
    }
    std::weak_ptr<PlayerManager> weak = weak_from_this();
    const QString id = noted->messageId;
    m_heardReportTimer = m_deps.clock.periodic(std::chrono::seconds(10), [weak, id] {
        if (auto self = weak.lock()) {
            runDetached(
                self->saveMessageHeardTask(msOf(self->m_currentPosition.value()), id, false),
                QStringLiteral("heardReport"));
        }
    });
}

// ---- reading aloud

bool PlayerManager::isUsingTts() const
{
    return m_deps.tts && m_deps.tts->isUsingTts();
}

Stream<double> PlayerManager::progressTTSStream() const
{
    return m_deps.tts ? m_deps.tts->watchProgress() : Stream<double>();
}

QCoro::Task<bool> PlayerManager::playWithTTS(std::optional<Message> message,
                                             std::optional<SharedMessage> sharedMessage)
{
    const auto keep = shared_from_this();
    const bool speaks = m_deps.tts && m_deps.tts->isAvailable();
    if (m_deps.tts && !speaks) {
        m_log->d(QStringLiteral("[TTS] No speech engine with a voice; nothing is read aloud"));
    }
    std::optional<QString> text = message ? message->defaultTranscription() : std::nullopt;
    if ((!text || text->isEmpty()) && sharedMessage) {
        text = sharedMessage->defaultTranscription();
    }
    if (speaks && text && !text->isEmpty()) {
        m_hasAudioSource = true;
        if (message) {
            m_loadedMessageId = message->messageId;
        } else if (sharedMessage && sharedMessage->originalMessageInfo &&
                   !sharedMessage->originalMessageInfo->messageId.isEmpty()) {
            m_loadedMessageId = sharedMessage->originalMessageInfo->messageId;
        } else {
            m_loadedMessageId = QStringLiteral("secured");
        }
        co_await playTTS(*text);
        co_return true;
    }
    if (speaks && message && message->forwardId && !message->forwardId->isEmpty()) {
        const QString forward = co_await m_deps.tts->getTextFromMessageForward(*message);
        co_await playTTS(forward);
        co_return true;
    }
    if (speaks && message && message->hasAttachments()) {
        m_hasAudioSource = true;
        m_loadedMessageId = message->messageId;
        const QString attachments = co_await m_deps.tts->getTextFromAttachmentMessage(*message);
        co_await playTTS(attachments);
        co_return true;
    }
    runDetached(onAudioComplete(message && message->hasConversation()),
                QStringLiteral("onAudioComplete"));
    m_log->d(QStringLiteral("Skipping message with no audio source"));
    co_return false;
}

QCoro::Task<void> PlayerManager::playTTS(QString text)
{
    const auto keep = shared_from_this();
    if (!m_ttsSubscription.isActive()) {
        std::weak_ptr<PlayerManager> weak = weak_from_this();
        m_ttsSubscription =
            m_deps.tts->watchState().listen([weak](const std::optional<TtsState>& state) {
                auto self = weak.lock();
                if (!self || state != TtsState::completed) {
                    return;
                }
                self->publishState({.playButtonState = PlayButtonState::pause});
                if (self->m_ttsPaused) {
                    self->m_ttsPaused = false;
                    return;
                }
                runDetached(self->onAudioComplete(false), QStringLiteral("onAudioComplete"));
            });
    }
    publishState({.playButtonState = PlayButtonState::pause,
                  .messageState = MessageState::playing,
                  .playing = true,
                  .buffering = false});
    co_await m_deps.tts->speak(text);
}

QCoro::Task<void> PlayerManager::stopTTS()
{
    m_ttsSubscription.cancel();
    if (m_deps.tts) {
        runDetached(m_deps.tts->stop(), QStringLiteral("ttsStop"));
    }
    co_return;
}

QCoro::Task<void> PlayerManager::togglePlayPauseWhenUsingTTS()
{
    const auto keep = shared_from_this();
    if (m_state.value().playButtonState == PlayButtonState::pause) {
        publishState({.playButtonState = PlayButtonState::play,
                      .messageState = MessageState::paused,
                      .playing = false});
        co_await m_deps.tts->pause();
        co_return;
    }
    publishState({.playButtonState = PlayButtonState::pause,
                  .messageState = MessageState::playing,
                  .playing = true});
    co_await m_deps.tts->resume();
}

// ---- media controls

QCoro::Task<void> PlayerManager::stopBackgroundPlayback()
{
    const auto keep = shared_from_this();
    m_userPaused = true;
    m_mediaStopped = true;
    (void)co_await m_deps.audio->stopPlayer();
    if (m_deps.backgroundHandler) {
        m_deps.backgroundHandler->updateQueue({});
        m_deps.backgroundHandler->clearMedia();
    }
}

} // namespace ondrel

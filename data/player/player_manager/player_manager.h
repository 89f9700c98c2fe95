#pragma once

#include "audio_service/core/core_audio_service.h"
#include "data/player/player_manager/background_handler.h"
#include "data/player/player_manager/live_playback_status.h"
#include "data/player/player_manager/live_stream_speed.h"
#include "data/player/player_manager/player_phase.h"
#include "data/player/player_manager/queue_hold.h"
#include "domain/conversations/live_scope.h"
#include "domain/core/audio_speed.h"
#include "domain/core/ondrel_logger.h"
#include "domain/messages/message_result.h"
#include "domain/messages/shared_message.h"
#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "utils/analytics.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

class Analytics;
class AudioCacheRepository;
class GetConnectionType;
class IPlayQueue;
class LocalRepository;
class MessageRepositoryImpl;
class OndPlatform;
class PlayQueue;
class PlayQueueService;
class SetMessageListener;
class TTSService;
struct MessageLanguageTranscript;

// The application's one message player. It plays one message at a time (a stored `Message`, or a
// `SharedMessage` reached through a share link) on the audio package's main player: it re-reads
// the message, picks its source (the cached file, the live Opus variant or the HLS stream of a
// message still streaming, a signed file address, or the progressive file), works out where
// playback starts, follows the main player's events and offers the user's controls. Its state is
// published on latest-value streams that every screen reads.
//
// A play request draws a new execution id; every later step of the request compares it with the
// current one and stops silently when a newer request or a close replaced it.
//
// The service token goes only to addresses of the service's own origin, as a proper query item,
// and every address that reaches a log line or analytics has it masked.
//
// Event loop only; made with `create`, lives as long as the application.
class PlayerManager final : public std::enable_shared_from_this<PlayerManager>
{
public:
    static constexpr std::chrono::seconds kLoadTimeout{6};
    static constexpr int kOfflineRetries = 3;
    static constexpr int kOnlineRetries = 5;

    // A translation of a message into a language, when there is one (the translations are a
    // later part; empty: every message plays in its own language).
    using TranslationLookup = std::function<QCoro::Task<std::optional<MessageLanguageTranscript>>(
        Message message, QString languageId)>;
    // A name for the media controls (conversation, workspace or person), when known.
    using NameLookup = std::function<QCoro::Task<std::optional<QString>>(QString id)>;

    struct Deps
    {
        std::shared_ptr<audio::CoreAudioService> audio;
        std::shared_ptr<MessageRepositoryImpl> messages;
        std::shared_ptr<LocalRepository> preferences;
        // Null: no cached files; every message streams.
        std::shared_ptr<AudioCacheRepository> audioCache;
        // Null: the service is not told who listens.
        std::shared_ptr<SetMessageListener> listener;
        // Null: the connection counts as unknown (disconnected).
        std::shared_ptr<GetConnectionType> connection;
        // Null: no playback analytics.
        std::shared_ptr<Analytics> analytics;
        // Null: the route is empty.
        std::shared_ptr<OndPlatform> platform;
        // The service's own origin: the only one that gets the token; also the host of the
        // creators' pictures.
        QUrl serviceBase = {};
        TranslationLookup translation = {};
        NameLookup conversationName = {};
        NameLookup workspaceName = {};
        NameLookup contactName = {};
        // Null: only queues built by callers (`startQueue`) play; the entries that build a queue
        // do nothing.
        std::shared_ptr<PlayQueueService> playQueues = {};
        // Null: a message without audio is skipped instead of read aloud.
        std::shared_ptr<TTSService> tts = {};
        // Null: the media controls are not told anything.
        std::shared_ptr<BackgroundPlaybackHandler> backgroundHandler = {};
        // Null: the named logger "PlayerManager".
        std::shared_ptr<OndrelLogger> logger = {};
        // Empty: random version 4 UUIDs.
        std::function<QString()> newExecutionId = {};
        Clock& clock;
    };

    struct PlayOptions
    {
        bool autoPlay = true;
        // Played when there is no message.
        std::optional<SharedMessage> sharedMessage = {};
        // Overrides the computed start.
        std::optional<audio::Duration> startPosition = {};
    };

    static std::shared_ptr<PlayerManager> create(Deps deps);
    ~PlayerManager();

    // Wires the listeners that live as long as the player; runs once.
    void start();

    // ---- reading the state
    PlayerManagerState state() const { return m_state.value(); }
    const PlayerPhase& phase() const { return m_phase.value(); }
    std::optional<Message> selectedMessage() const { return m_selectedMessage.value(); }
    audio::Duration currentPosition() const { return m_currentPosition.value(); }
    audio::Duration duration() const { return m_duration.value(); }
    std::optional<QString> currentLanguageId() const { return m_languageId.value(); }
    bool isTakingToLongToLoad() const { return m_isTakingToLongToLoad.value(); }
    bool isPlayerActive() const { return !std::holds_alternative<PlayerClosed>(phase()); }
    bool isAudioLoading() const { return m_isAudioLoading.value(); }
    bool isAudioLoaded() const { return m_isAudioLoaded.value(); }
    bool isAudioPlaying() const { return m_isAudioPlaying.value(); }
    bool isAudioCompleted() const { return m_isAudioCompleted.value(); }
    bool isAudioBuffering() const { return m_isAudioBuffering.value(); }
    audio::AudioSourcePtr audioSource() const { return m_audioSource.value(); }
    bool fromCache() const { return m_fromCache; }
    std::optional<Message> completedMessage() const { return m_completedMessage.value(); }
    const QString& loadedMessageId() const { return m_loadedMessageId; }
    const QString& executionId() const { return m_executionId; }
    // Heard saves still running (the store and the service are written to).
    bool hasPendingHeardSaves() const { return !m_pendingHeardSaves.isEmpty(); }

    // ---- streams
    Stream<PlayerManagerState> stateStream() const { return m_state.stream(); }
    // Repeats dropped.
    Stream<PlayerPhase> phaseStream() const { return m_phase.stream().distinct(); }
    Stream<std::optional<Message>> selectedMessageStream() const;
    Stream<bool> playerActiveStream() const;
    Stream<audio::AudioSourcePtr> audioSourceStream() const;
    Stream<audio::Duration> currentPositionStream() const { return m_currentPosition.stream(); }
    Stream<audio::Duration> durationStream() const { return m_duration.stream(); }
    Stream<bool> isAudioLoadingStream() const { return m_isAudioLoading.stream(); }
    Stream<bool> isAudioLoadedStream() const { return m_isAudioLoaded.stream(); }
    Stream<bool> isAudioPlayingStream() const { return m_isAudioPlaying.stream(); }
    Stream<bool> isAudioBufferingStream() const { return m_isAudioBuffering.stream(); }
    Stream<bool> isAudioCompletedStream() const { return m_isAudioCompleted.stream(); }
    Stream<bool> isTakingToLongToLoadStream() const { return m_isTakingToLongToLoad.stream(); }
    Stream<bool> isWaitingRoomStream() const { return m_isWaitingRoom.stream(); }
    Stream<std::optional<SharedMessage>> sharedMessageStream() const
    {
        return m_sharedMessage.stream();
    }
    Stream<std::optional<QString>> languageIdStream() const { return m_languageId.stream(); }
    Stream<std::optional<Message>> completedMessageStream() const
    {
        return m_completedMessage.stream();
    }
    Stream<Message> skippedUnplayableMessages() const { return m_skippedUnplayable.stream(); }
    Stream<bool> skippedBrokenUrlEvents() const { return m_skippedBrokenUrl.stream(); }
    Stream<bool> offlineStopEvents() const { return m_offlineStops.stream(); }

    // ---- playing and closing
    // Plays a message (or, without one, the shared message of the options).
    QCoro::Task<void> playMessage(std::optional<Message> message, PlayOptions options);
    // The selected message (or shared message) again at the current position, playing.
    QCoro::Task<void> reload();
    // Stops playback and closes the player.
    QCoro::Task<void> cancel();
    // Hands a source to the main player: the live Opus variant first for an HLS stream, a signed
    // file address first for a progressive one; the loaded duration, or none.
    QCoro::Task<Result<std::optional<audio::Duration>>>
    setAudioSource(audio::AudioSourcePtr source, audio::Duration initialPosition,
                   std::optional<PlayerMediaItem> mediaItem);

    // ---- controls
    QCoro::Task<void> pause();
    struct ResumeOptions
    {
        bool fromMessageInfo = false;
        bool wasPlaying = false;
    };
    QCoro::Task<void> resume(ResumeOptions options);
    QCoro::Task<void> resumeAfterInterruption();
    QCoro::Task<void> togglePlayPause(bool fromMessageInfo = false);
    QCoro::Task<void> seek(audio::Duration position);
    QCoro::Task<void> rewind(std::optional<int> seconds = std::nullopt);
    QCoro::Task<void> changeSpeed(AudioSpeed speed);
    void setLanguageId(std::optional<QString> languageId);

    AudioSpeed userSpeed() const;
    Stream<AudioSpeed> userSpeedStream() const;
    double playerSpeed() const;
    // The multiplier the player gets for a user speed.
    double speedFor(AudioSpeed speed) const;

    // ---- the simple player, for previews and local files
    void playLocalFile(QString path);
    void pauseSimplePlayer();
    QCoro::Task<VoidResult> stopSimplePlayer(std::optional<QString> path = std::nullopt);
    QCoro::Task<VoidResult> playSimplePlayer(audio::AudioSourcePtr source);
    Stream<std::optional<audio::Duration>> simplePlayerDuration() const;
    Stream<std::optional<audio::Duration>> simplePlayerPosition() const;

    // ---- queue runs (player_manager_queue.cpp)
    struct Navigation
    {
        bool hasNext = false;
        bool hasPrevious = false;
        bool operator==(const Navigation&) const = default;
    };
    struct SingleMessageOptions
    {
        bool autoPlay = true;
        std::optional<QString> languageId = {};
        std::optional<Message> message = {};
        // A forwarded message: its shared message plays along.
        std::optional<SharedMessage> forwardedSharedMessage = {};
        std::optional<audio::Duration> position = {};
        // A share link's id and its message.
        std::optional<QString> shareLink = {};
        std::optional<Message> shareLinkMessage = {};
        bool useCurrentLanguage = false;
        bool useOriginalLanguage = false;
    };

    // Starts a queue; the id of the first message played, once the run began (none when the
    // queue had nothing to begin with, or another run or a clear replaced it first).
    QCoro::Task<std::optional<QString>>
    startQueue(std::shared_ptr<IPlayQueue> queue, bool autoPlay = true,
               std::optional<audio::Duration> startPosition = std::nullopt);
    QCoro::Task<void> startChannelQueue(QString messageId, QString conversationId,
                                        std::optional<audio::Duration> startPosition = {});
    QCoro::Task<void> startChronologicalByConversation(QString messageId, QString conversationId,
                                                       bool autoPlay = true,
                                                       std::optional<QString> languageId = {},
                                                       std::optional<audio::Duration> start = {});
    QCoro::Task<void> startChronologicalDiscussionQueue(QString messageId);
    QCoro::Task<std::optional<QString>> startNotifiedQueue(QString conversationId);
    QCoro::Task<void> startNotifiedWorkspaceQueue(QString workspaceId);
    QCoro::Task<std::optional<QString>> startCatchUpQueue(QString conversationId, QString labelId);
    // Builds and preloads (2 s at most) a conversation's unseen queue; none when a newer start
    // superseded it meanwhile.
    QCoro::Task<std::shared_ptr<PlayQueue>> prepareUnseenQueue(QString conversationId,
                                                               QString currentUserId,
                                                               QSet<QString> completedIds,
                                                               qint64 seenSeq);
    QCoro::Task<std::optional<QString>> startPreparedQueue(std::shared_ptr<PlayQueue> queue);
    QCoro::Task<void> playPermalinkMessage(QString messageId, bool autoPlay,
                                           std::optional<audio::Duration> startPosition);
    QCoro::Task<void> playSingleMessage(SingleMessageOptions options);
    QCoro::Task<void> clearQueue();
    QCoro::Task<std::optional<QString>> playFromQueue(bool autoPlay,
                                                      std::optional<audio::Duration> start);
    QCoro::Task<void> playNextMessage();
    QCoro::Task<bool> playPreviousMessage();
    QCoro::Task<bool> playMessageById(QString messageId);

    std::shared_ptr<IPlayQueue> playQueue() const { return m_playQueue.value(); }
    Stream<std::shared_ptr<IPlayQueue>> playQueueStream() const { return m_playQueue.stream(); }
    QList<Message> queueMessages() const { return m_queueMessages.value(); }
    Stream<QList<Message>> queueMessagesStream() const { return m_queueMessages.stream(); }
    bool hasNextMessage() const;
    bool hasPreviousMessage() const;
    Navigation navigation() const { return m_navigation.value(); }
    // Repeats dropped.
    Stream<Navigation> navigationStream() const { return m_navigation.stream(); }

    // ---- holds
    QueueHoldPtr holdQueue(QueueHoldOwner owner);
    bool isQueueHeld() const { return !m_queueHolds.empty(); }
    QList<QueueHoldOwner> queueHoldOwners() const;
    // The play action of a tapped card: a message held at its end plays again from the start.
    QCoro::Task<void> resumeTappedMessage();

    // ---- recording
    // True when it paused playback for a recording that starts.
    QCoro::Task<bool> pauseForRecording();
    QCoro::Task<void> recordingFinished(bool playOn);

    // ---- live listening (player_manager_live.cpp)
    QCoro::Task<void> startLiveQueue(QString userId,
                                     std::shared_ptr<BehaviorSubject<LiveScope>> scope,
                                     SysTime since, SysTime notifiedSince);
    QCoro::Task<void> stopLiveQueue();
    QCoro::Task<void> returnToLive();
    // Moves playback to the live edge: the earliest recording in progress from the playhead on (or
    // the latest message), 3 s before its longest known duration; true when playback moved.
    QCoro::Task<bool> jumpToLive();
    // Plays on when the system stopped live playback (the application came back).
    QCoro::Task<void> resumeLiveIfStopped();
    // True while a wait is being left toward a message that arrived.
    bool isExitingWaitingRoomWithMessage() const { return m_isExitingWaitingRoomWithMessage; }
    // The conversation queue waiting behind live for its conversation, if any.
    std::shared_ptr<IPlayQueue> waitingFront() const { return m_waitingFront; }
    std::optional<double> liveSpeed() const { return m_liveSpeed.value(); }
    Stream<std::optional<double>> liveSpeedStream() const { return m_liveSpeed.stream(); }
    std::optional<LivePlaybackStatus> livePlaybackStatus() const
    {
        return m_livePlaybackStatus.value();
    }
    Stream<std::optional<LivePlaybackStatus>> livePlaybackStatusStream() const
    {
        return m_livePlaybackStatus.stream();
    }
    std::optional<LiveSpeedNotice> liveSpeedNotice() const { return m_liveSpeedNotice.value(); }
    Stream<std::optional<LiveSpeedNotice>> liveSpeedNoticeStream() const
    {
        return m_liveSpeedNotice.stream();
    }
    bool isLiveSetAside() const;
    // Conversation screens showing (one call per screen) and the application's visibility: a
    // wait outside live mode lasts only while its conversation is on screen.
    void enterConversation(QString conversationId);
    void leaveConversation(QString conversationId);
    void setAppHidden(bool hidden);
    bool isWaitingRoom() const { return m_isWaitingRoom.value(); }
    // The selected streaming message and whether it still records.
    std::optional<std::pair<QString, bool>> selectedRecordingStatus() const
    {
        return m_selectedRecordingStatus;
    }

    // ---- media controls
    QCoro::Task<void> stopBackgroundPlayback();
    // Reading text aloud: the service's progress, or an empty stream without one.
    Stream<double> progressTTSStream() const;

    // ---- helpers other parts rely on
    // Where a message starts: its last heard position, or zero for a short or almost heard one.
    audio::Duration calculateInitialPositionForMessage(const Message& message,
                                                       const TranslatedMessageInfo& info);
    // The address to play for a message's audio URL (the token only for the service's origin).
    QUrl buildAudioUri(const QString& url) const;
    // Whether an error is one no retry can mend (only while connected).
    bool isNonRetryableError(const OndrelError& error) const;
    static bool isLoadedSource(const audio::AudioSourcePtr& a, const audio::AudioSourcePtr& b);
    static bool isPlayableWithoutAudioUrl(const Message& message);
    static bool isNotReadyToPlay(const Message& message);
    // The media item of the selected message for the system media controls.
    QCoro::Task<std::optional<PlayerMediaItem>> mediaSource();

private:
    struct Passkey
    {
    };

public:
    PlayerManager(Passkey, Deps deps);

private:
    struct ResolvedInfo
    {
        std::optional<Message> audioMessage;
        TranslatedMessageInfo info;
    };
    struct SignedFileFallback
    {
        QString audioId;
        QUrl uri;
        QString messageId;
    };

    // Playing.
    void setPhase(PlayerPhase phase);
    QCoro::Task<void> cancelStreams();
    QCoro::Task<void> closePlayer();
    QCoro::Task<std::optional<Message>> readStoredMessage(std::optional<Message> message);
    bool validatePlayMessage(const std::optional<Message>& message,
                             const std::optional<SharedMessage>& sharedMessage);
    QCoro::Task<std::optional<MessageLanguageTranscript>>
    resolveLanguageOverride(std::optional<Message> message);
    QCoro::Task<ResolvedInfo> resolveMessageInfo(std::optional<Message> message,
                                                 std::optional<SharedMessage> sharedMessage);
    QCoro::Task<audio::AudioSourcePtr>
    calculateAudioSourceForMessage(std::optional<Message> message, TranslatedMessageInfo info);
    QCoro::Task<void> onAudioLoaded(bool autoPlay, QString executionId, QString messageId);
    QCoro::Task<void> onAudioLoadError(OndrelError error, QString executionId, QString messageId);
    QCoro::Task<void> reportMessageError();
    // The error report of a load given up on (a log record; the state is the caller's).
    void reportUnrecoverableLoad(CausePtr cause, bool connected, bool retryable,
                                 const QString& messageId);
    void startWatchingForAudioUrlUpdate(QString messageId);
    void calculateTimeout();
    bool isConnected() const;
    std::optional<Message> nextMessage() const;

    // Player events.
    QCoro::Task<void> initializeStreams(QString messageId);
    QCoro::Task<void> onAudioStateChanged(QString messageId, audio::PlayerState state);
    void onAudioPositionChanged(QString messageId, audio::Duration position);
    void onAudioDurationChange(audio::Duration duration);
    QCoro::Task<void> onAudioComplete(bool skippedNoAudio);
    QCoro::Task<void> pauseAtEnd();
    QCoro::Task<void> applyPlayerSpeed(double speed);
    QCoro::Task<void> updatePlayerSpeed();
    double calculateSpeedValue() const;
    bool wantsPlayback() const;

    // Queue runs.
    // One started queue.
    struct QueueRun
    {
        std::shared_ptr<IPlayQueue> queue;
        // The live run's listening to its queue (a non-live run's is `m_queueSubscription`).
        Subscription subscription;
        bool started = false;
        qsizetype knownLength = 0;
        // A list reached the run.
        bool listed = false;
        bool autoPlay = true;
        std::optional<audio::Duration> startPosition;
        // The id of the first message played.
        Completer<std::optional<QString>> result;
    };
    using QueueRunPtr = std::shared_ptr<QueueRun>;
    QCoro::Task<std::optional<QString>> startQueueRun(std::shared_ptr<IPlayQueue> queue,
                                                      bool autoPlay,
                                                      std::optional<audio::Duration> start,
                                                      bool startsAside);
    QCoro::Task<void> onQueueList(QueueRunPtr run, QList<Message> list);
    QCoro::Task<void> beginRun(QueueRunPtr run);
    QCoro::Task<void> playNextMessageTo(std::optional<QString> toMessageId);
    QCoro::Task<bool> playQueuedMessageById(QString messageId,
                                            std::optional<audio::Duration> start);
    QCoro::Task<void> moveToNextIfCurrentChange();
    QCoro::Task<void> leaveDroppedSelection(std::shared_ptr<IPlayQueue> queue,
                                            std::optional<bool> wantsPlayback);
    bool isSelectionDropped(const std::shared_ptr<IPlayQueue>& queue) const;
    QCoro::Task<std::optional<Message>> asQueueMove(QCoro::Task<std::optional<Message>> move);
    void cacheWindowMessages(const std::shared_ptr<IPlayQueue>& queue);
    void ensureAroundAndCache(std::shared_ptr<IPlayQueue> queue);
    QCoro::Task<void> releaseHold(QueueHoldPtr hold);
    void endHolds();
    bool isHeldAtEnd() const;
    bool isPlaybackIntended() const;
    void saveLeftMessage();
    void updateNavigation();
    void startQueueListening(QueueRunPtr run, bool live);
    bool isQueueInUse(const std::shared_ptr<IPlayQueue>& queue) const
    {
        return queue && m_playQueue.value() == queue;
    }

    // Live listening and the waiting room.
    bool isLiveQueue() const;
    bool isLiveQueue(const std::shared_ptr<IPlayQueue>& queue) const;
    void takeFromLive(const Message& message);
    std::optional<Message> liveTarget(const std::shared_ptr<IPlayQueue>& queue) const;
    QCoro::Task<std::optional<audio::Duration>> liveEdgeOf(Message target, bool onTarget);
    std::optional<LiveScope> liveScope() const;
    bool isLiveStopped() const;
    QCoro::Task<void> recoverLive();
    void forgetWaitingFront();
    void dropWaitingFront();
    QCoro::Task<void> endFrontAndHandBackToLive();
    void syncSharedConversation();
    std::optional<Message> waitingFrontTarget() const;
    std::optional<Message> waitingFrontNext(const std::optional<Message>& message) const;
    void activateWaitingFront();
    QCoro::Task<void> parkBehindLive(std::shared_ptr<IPlayQueue> queue,
                                     std::optional<QString> conversationId);
    void endWaitingFrontIfLeft(std::optional<QString> enteredConversationId);
    bool isOnScreen(const std::optional<QString>& conversationId) const;
    void setLiveAside();
    QCoro::Task<void> handBackToLive();
    QCoro::Task<void> closeOrHandBackToLive(std::optional<Message> lastMessage);
    QCoro::Task<void> enterLiveWait(Message last);
    void passOverLiveBacklog(const std::shared_ptr<IPlayQueue>& queue);
    bool canWaitAfter(const std::optional<Message>& message) const;
    QCoro::Task<void> enterToWaitingRoom(bool fromSwipe);
    QCoro::Task<void> calculateWaitingRoom();
    QCoro::Task<void> cancelWaitingRoom(bool fromSwipe, QString nextMessageId,
                                        std::optional<audio::Duration> startPosition);
    void setWaitHeld(bool held);
    void endWait();
    void watchArrival(const Message& message, std::shared_ptr<IPlayQueue> queue);
    void stopWatchingArrival();
    std::optional<Message> waitTarget(const std::shared_ptr<IPlayQueue>& queue) const;
    bool isMine(const Message& message) const;
    void updateLivePlayback();
    void updateBehindLiveEdge();
    void emitLivePlayback(std::optional<LivePlaybackStatus> status);
    QStringList liveQueuedIds(const std::shared_ptr<IPlayQueue>& queue) const;
    bool isPlayingRecording() const;
    QCoro::Task<void> applyLivePlaybackConfig();
    QCoro::Task<void> onRecordingChanged();
    void onLivePlaybackState(const audio::LivePlaybackState& state);
    void syncMediaSessionSpeed(const audio::LivePlaybackState& state);
    void watchSelectedRecording(std::optional<QString> messageId);

    // Heard positions and reports (player_manager_heard.cpp).
    // Starts a heard save of the loaded message (skipped for dropped and other messages).
    void saveMessageHeard(const Message& message, audio::Duration position, bool completed);
    QCoro::Task<VoidResult> saveMessageHeardTask(qint64 positionMs, QString messageId,
                                                 bool completed);
    QCoro::Task<VoidResult> saveMessageHeardForTTSMessage(QString messageId);
    void reportHeardStatus();

    // Text to speech.
    QCoro::Task<bool> playWithTTS(std::optional<Message> message,
                                  std::optional<SharedMessage> sharedMessage);
    QCoro::Task<void> playTTS(QString text);
    QCoro::Task<void> stopTTS();
    QCoro::Task<void> togglePlayPauseWhenUsingTTS();
    bool isUsingTts() const;

    void publishState(const PlayerManagerState::Changes& changes);
    template <typename T> static void setIfChanged(BehaviorSubject<T>& subject, const T& value)
    {
        if (!(subject.value() == value)) {
            subject.add(value);
        }
    }
    void track(const QString& event, AnalyticsData data);
    // A playback event: the message, the source (its address masked), the audio output, whether
    // the queue is live, then `extra`.
    void trackPlayback(const QString& event, const QString& messageId,
                       const audio::AudioSourcePtr& source, AnalyticsData extra);
    QString describeSource(const audio::AudioSourcePtr& source) const;
    QString describePlayerState() const;
    QString newExecutionId() const;
    QString currentRoute() const;
    QString queueIndexText() const;
    QString queueLengthText() const;
    std::optional<QString> queueIndexOrNone() const;
    std::optional<QString> queueLengthOrNone() const;

    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;

    BehaviorSubject<std::optional<Message>> m_selectedMessage{std::nullopt};
    BehaviorSubject<std::optional<SharedMessage>> m_sharedMessage{std::nullopt};
    BehaviorSubject<std::optional<QString>> m_shareLinkId{std::nullopt};
    BehaviorSubject<PlayerPhase> m_phase{PlayerPhase{PlayerClosed{}}};
    BehaviorSubject<bool> m_isWaitingRoom{false};
    BehaviorSubject<PlayerManagerState> m_state{PlayerManagerState{}};
    BehaviorSubject<audio::Duration> m_currentPosition{audio::Duration::zero()};
    BehaviorSubject<audio::Duration> m_duration{audio::Duration::zero()};
    BehaviorSubject<audio::AudioSourcePtr> m_audioSource{audio::AudioSourcePtr()};
    BehaviorSubject<bool> m_isAudioLoading{false};
    BehaviorSubject<bool> m_isAudioLoaded{false};
    BehaviorSubject<bool> m_isAudioBuffering{false};
    BehaviorSubject<bool> m_isAudioPlaying{false};
    BehaviorSubject<bool> m_isAudioCompleted{false};
    BehaviorSubject<bool> m_isTakingToLongToLoad{false};
    BehaviorSubject<std::optional<QString>> m_languageId{
        std::optional<QString>(QStringLiteral("english"))};
    BehaviorSubject<std::optional<Message>> m_completedMessage{std::nullopt};
    BehaviorSubject<std::optional<double>> m_liveSpeed{std::nullopt};
    Subject<Message> m_skippedUnplayable;
    Subject<bool> m_skippedBrokenUrl;
    Subject<bool> m_offlineStops;

    QString m_executionId;
    QString m_loadedMessageId;
    QString m_currentAudioUrl;
    std::optional<audio::Duration> m_initialPosition;
    bool m_hasAudioSource = false;
    bool m_fromCache = false;
    std::optional<SignedFileFallback> m_signedFileFallback;
    bool m_autoPlay = false;
    bool m_userPaused = false;
    bool m_playbackStopped = false;
    bool m_userSought = false;
    bool m_pausedAtEnd = false;
    bool m_playRequested = false;
    bool m_languageChanged = false;
    int m_loadRetryCount = 0;
    bool m_awaitingFirstProgress = true;
    bool m_hasStarted = false;
    int m_playGeneration = 0;
    std::optional<QString> m_pausedForRecordingId;

    // Queue runs.
    BehaviorSubject<std::shared_ptr<IPlayQueue>> m_playQueue{std::shared_ptr<IPlayQueue>()};
    BehaviorSubject<QList<Message>> m_queueMessages{QList<Message>()};
    BehaviorSubject<Navigation> m_navigation{Navigation{}};
    Subscription m_queueSubscription;
    int m_queueMovesInProgress = 0;
    std::optional<QString> m_heldAtEndMessageId;
    std::vector<QueueHoldPtr> m_queueHolds;
    std::optional<QString> m_droppedSelectionId;
    QueueRunPtr m_currentRun;
    QueueRunPtr m_liveRun;
    // A start put off while the user records: the next waiting-room calculation with no recording
    // on runs it.
    std::function<QCoro::Task<void>(PlayerManager&)> m_deferredStart;

    // Live listening and the waiting room.
    bool m_liveCutOff = false;
    std::shared_ptr<IPlayQueue> m_waitingFront;
    std::optional<QString> m_waitingFrontConversationId;
    std::optional<Completer<void>> m_liveResumeInFlight;
    std::shared_ptr<QSet<QString>> m_takenFromLive = std::make_shared<QSet<QString>>();
    Subscription m_arrivalSubscription;
    std::optional<QString> m_watchedArrivalId;
    QStringList m_conversationsOnScreen;
    bool m_appHidden = false;
    int m_waitGeneration = 0;
    std::optional<int> m_resumingWaitGeneration;
    bool m_isExitingWaitingRoomWithMessage = false;
    BehaviorSubject<std::optional<LivePlaybackStatus>> m_livePlaybackStatus{std::nullopt};
    BehaviorSubject<std::optional<LiveSpeedNotice>> m_liveSpeedNotice{std::nullopt};
    std::optional<std::pair<QString, bool>> m_selectedRecordingStatus;
    std::optional<QString> m_watchedRecordingId;
    Subscription m_recordingWatch;
    struct LiveConfigKey
    {
        std::optional<double> speedOverride;
        bool recording = false;
        bool operator==(const LiveConfigKey&) const = default;
    };
    std::optional<LiveConfigKey> m_appliedLiveConfigKey;
    audio::LivePlaybackState m_lastLiveState;

    // Heard positions.
    AsyncMutex m_heardLock;
    QHash<QString, std::shared_ptr<Completer<void>>> m_pendingHeardSaves;
    Timer m_heardReportTimer;

    // The media controls' stop: they stay cleared until playback starts again.
    bool m_mediaStopped = false;

    // Text to speech.
    Subscription m_ttsSubscription;
    bool m_ttsPaused = false;

    Subscription m_stateSubscription;
    Subscription m_positionSubscription;
    Subscription m_durationSubscription;
    Subscription m_audioUrlWatch;
    Timer m_loadTimeoutTimer;
    std::vector<Subscription> m_startSubscriptions;
    std::chrono::microseconds m_queueStartWatch{};
    std::chrono::microseconds m_loadWatch{};
    std::chrono::microseconds m_loadErrorWatch{};
    std::chrono::microseconds m_firstProgressWatch{};
};

} // namespace ondrel

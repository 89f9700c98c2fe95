#include "audio_service/core/core_audio_service.h"

#include "audio_service/models/audio_failure.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

namespace ondrel::audio {

namespace {

QCoro::Task<void> pauseAfterNoise(std::shared_ptr<MainAudioPlayer> player)
{
    co_await player->pause();
}

} // namespace

CoreAudioService::CoreAudioService(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock)
{
    wireListeners();
}

CoreAudioService::~CoreAudioService()
{
    *m_alive = false;
}

void CoreAudioService::wireListeners()
{
    m_subscriptions.push_back(m_deps.mainPlayer->stateStream().listen(
        [this](const PlayerState& state) { onMainPlayerStateChanged(state); }));
    // The output went away (headphones unplugged): the take pauses, then the main player.
    m_subscriptions.push_back(m_deps.session->becomingNoisyStream().listen([this](bool) {
        (void)m_deps.recorder->pause();
        runDetached(pauseAfterNoise(m_deps.mainPlayer), QStringLiteral("pause after noise"));
    }));
    m_subscriptions.push_back(
        m_deps.platform->captureEventStream().listen([this](const AudioCaptureEvent& event) {
            if (auto interruption = m_interruptionFilter.onCaptureEvent(event)) {
                m_recorderInterruptions.add(*interruption);
            }
        }));
    m_subscriptions.push_back(
        m_deps.session->interruptionStream().listen([this](const AudioSessionInterruption& event) {
            if (auto interruption = m_interruptionFilter.onAudioSessionInterruption(event)) {
                m_recorderInterruptions.add(*interruption);
            } else {
                m_log.d(QStringLiteral("[RecorderInterruptionFilter] Swallowed self-induced SCO "
                                       "focus loss (type=unknown)"));
            }
        }));
}

void CoreAudioService::onMainPlayerStateChanged(const PlayerState& state)
{
    if (state.playing) {
        m_playbackActive = true;
    } else if (state.processingState == ProcessingState::completed) {
        m_playbackActive = false;
    }
}

RecorderStartOptions CoreAudioService::startOptions(const RecorderSettings& settings, bool isRetry)
{
    std::weak_ptr<bool> alive = m_alive;
    return RecorderStartOptions{
        .isRetry = isRetry,
        // Every start of a take, retried ones too, can be retried again: the recorder's own count
        // and its 2 s rule decide how often.
        .onRetry =
            [this, alive, settings] {
                if (auto living = alive.lock(); living && *living) {
                    runDetached(retryRecording(settings), QStringLiteral("retryRecording"));
                }
            },
    };
}

QCoro::Task<void> CoreAudioService::stopPlayerIfPlaying()
{
    if (m_deps.mainPlayer->state().playing) {
        co_await stopPlayer();
    }
}

QCoro::Task<Result<RecorderStartOutcome>>
CoreAudioService::startRecording(RecorderSettings settings)
{
    co_await stopPlayerIfPlaying();
    RecorderStartOptions options = startOptions(settings, false);
    co_return m_deps.recorder->start(settings, std::move(options));
}

QCoro::Task<void> CoreAudioService::retryRecording(RecorderSettings settings)
{
    std::weak_ptr<bool> alive = m_alive;
    co_await stopPlayer();
    co_await m_clock.delay(kRetryDelay);
    if (alive.expired()) {
        co_return; // the facade went away while the retry waited
    }
    if (!co_await m_deps.session->check()) {
        co_return;
    }
    RecorderStartOptions options = startOptions(settings, true);
    Result<RecorderStartOutcome> started = m_deps.recorder->start(settings, std::move(options));
    if (!started) {
        m_defaultLog.e(QStringLiteral("[CoreAudioService] retryRecording failed"), started.error(),
                       started.error().stackTrace.value_or(QString()));
    }
}

Result<bool> CoreAudioService::pauseRecording()
{
    return m_deps.recorder->pause();
}

QCoro::Task<VoidResult> CoreAudioService::resumeRecording(bool configureAudioSession)
{
    co_await stopPlayerIfPlaying();
    if (configureAudioSession && !co_await m_deps.session->check()) {
        co_return audioFailure(QStringLiteral("Cant enable audio session"));
    }
    Result<bool> resumed = m_deps.recorder->resume();
    if (!resumed) {
        co_return resumed.error();
    }
    co_return std::nullopt;
}

QCoro::Task<Result<std::optional<QString>>> CoreAudioService::stopRecording()
{
    co_return co_await m_deps.recorder->stop();
}

bool CoreAudioService::lastTakeCarriedAudio()
{
    return m_deps.recorder->lastTakeCarriedAudio();
}

bool CoreAudioService::isRecording() const
{
    return m_deps.recorder->isRecording();
}

bool CoreAudioService::isRecorderPaused() const
{
    return m_deps.recorder->isPaused();
}

bool CoreAudioService::isRecorderInitializing() const
{
    return m_deps.recorder->isInitializing();
}

Duration CoreAudioService::recorderDuration() const
{
    return m_deps.recorder->duration();
}

Stream<bool> CoreAudioService::isRecordingStream() const
{
    return m_deps.recorder->isRecordingStream();
}

Stream<bool> CoreAudioService::isRecorderPausedStream() const
{
    return m_deps.recorder->isPausedStream();
}

Stream<RecorderSessionState> CoreAudioService::recorderSessionStateStream() const
{
    return m_deps.recorder->sessionStateStream();
}

Stream<std::optional<RecordingProgress>> CoreAudioService::recorderProgressStream() const
{
    return m_deps.recorder->progressStream();
}

Stream<std::optional<QByteArray>> CoreAudioService::recorderDataStream() const
{
    return m_deps.recorder->dataStream();
}

Stream<std::optional<RecordingError>> CoreAudioService::recorderErrorStream() const
{
    return m_deps.recorder->errorStream();
}

QCoro::Task<bool> CoreAudioService::checkAudioSession()
{
    co_return co_await m_deps.session->check();
}

QCoro::Task<void> CoreAudioService::configureDefaultAudioSession()
{
    co_await m_deps.session->configure();
}

Stream<bool> CoreAudioService::becomeNoisyStream() const
{
    return m_deps.session->becomingNoisyStream();
}

Stream<AudioSessionInterruption> CoreAudioService::interruptionStream() const
{
    return m_deps.session->interruptionStream();
}

Stream<AudioCaptureEvent> CoreAudioService::captureEventStream() const
{
    return m_deps.platform->captureEventStream();
}

Stream<NativeAudioEvent> CoreAudioService::nativeEventStream() const
{
    return m_deps.platform->nativeEventStream();
}

Stream<RecorderInterruption> CoreAudioService::recorderInterruptionStream() const
{
    return m_recorderInterruptions.stream();
}

QString CoreAudioService::playerStateText() const
{
    const PlayerState state = m_deps.mainPlayer->state();
    return toString(state.processingState) + QLatin1Char('/') + flagText(state.playing);
}

QCoro::Task<Result<std::optional<Duration>>>
CoreAudioService::setPlayerAudioSource(AudioSourcePtr source, Duration initialPosition,
                                       bool followLive)
{
    if (m_deps.recorder->isRecording()) {
        m_log.d(QStringLiteral("[SetPlayerAudioSource] Cannot play while recording."));
        co_return std::optional<Duration>();
    }
    m_log.d(QStringLiteral("[SetPlayerAudioSource] source=") + describeAudioSource(*source) +
            QStringLiteral(" initialPosition=") + millisecondsText(initialPosition) +
            QStringLiteral(" preload=true resetPlayer=true followLive=") + flagText(followLive));
    if (VoidResult failed = co_await m_deps.mainPlayer->setFollowLive(followLive)) {
        co_return failure(*failed);
    }
    // A stream takes over from a sound on the simple player; a finished file may play beside it.
    if (source->kind() != AudioSource::Kind::progressive) {
        if (VoidResult failed = co_await stopSimplePlayer()) {
            co_return failure(*failed);
        }
    }
    Result<std::optional<Duration>> duration =
        co_await m_deps.mainPlayer->setAudioSource(source, initialPosition, true, true);
    if (!duration) {
        co_return duration;
    }
    m_log.d(QStringLiteral("[SetPlayerAudioSource] Completed duration=") +
            (*duration ? millisecondsText(**duration) : QStringLiteral("-1ms")) +
            QStringLiteral(" state=") + playerStateText());
    co_return duration;
}

QCoro::Task<VoidResult> CoreAudioService::play(std::optional<Duration> initialPosition,
                                               std::optional<double> speed)
{
    if (m_deps.recorder->isRecording()) {
        m_log.d(QStringLiteral("[Play] Cannot play while recording."));
        co_return std::nullopt;
    }
    const Duration position = initialPosition.value_or(m_deps.mainPlayer->position());
    const double playSpeed = speed.value_or(m_deps.mainPlayer->speed());
    m_log.d(QStringLiteral("[Play] Invoking audio player play with state=") + playerStateText() +
            QStringLiteral(" initialPosition=") + millisecondsText(position) +
            QStringLiteral(" speed=") + speedText(playSpeed));
    VoidResult failed = co_await m_deps.mainPlayer->playFromLoadedState(position, playSpeed);
    m_log.d(QStringLiteral("[Play] audio player play returned state=") + playerStateText());
    co_return failed;
}

QCoro::Task<VoidResult> CoreAudioService::seekPlayer(Duration position)
{
    m_log.d(QStringLiteral("[Diag] seekPlayer to ") + millisecondsText(position) +
            QStringLiteral(", state before=") + playerStateText());
    VoidResult failed = co_await m_deps.mainPlayer->seek(position);
    m_log.d(QStringLiteral("[Diag] seekPlayer completed, state after=") + playerStateText() +
            QStringLiteral(" position=") + millisecondsText(m_deps.mainPlayer->position()) +
            QStringLiteral(" duration=") + millisecondsText(m_deps.mainPlayer->duration()));
    co_return failed;
}

QCoro::Task<VoidResult> CoreAudioService::pausePlayer()
{
    co_return co_await m_deps.mainPlayer->pause();
}

QCoro::Task<VoidResult> CoreAudioService::stopPlayer()
{
    VoidResult failed = co_await m_deps.mainPlayer->stop();
    m_playbackActive = false;
    co_return failed;
}

QCoro::Task<VoidResult> CoreAudioService::seekBeforePlayback(Duration position)
{
    co_return co_await m_deps.mainPlayer->seekBeforePlayback(position);
}

QCoro::Task<VoidResult> CoreAudioService::setPlayerSpeed(double speed)
{
    co_return co_await m_deps.mainPlayer->setSpeed(speed);
}

QCoro::Task<VoidResult> CoreAudioService::prepareLoadedSourceSpeed(double speed)
{
    co_return co_await m_deps.mainPlayer->prepareLoadedSourceSpeed(speed);
}

QCoro::Task<VoidResult> CoreAudioService::setFollowLive(bool followLive)
{
    co_return co_await m_deps.mainPlayer->setFollowLive(followLive);
}

QCoro::Task<VoidResult> CoreAudioService::setLivePlaybackConfig(LivePlaybackConfig config)
{
    co_return co_await m_deps.mainPlayer->setLivePlaybackConfig(std::move(config));
}

LivePlaybackState CoreAudioService::livePlaybackState() const
{
    return m_deps.mainPlayer->livePlaybackState();
}

Stream<LivePlaybackState> CoreAudioService::livePlaybackStateStream() const
{
    return m_deps.mainPlayer->livePlaybackStateStream();
}

bool CoreAudioService::canPlay() const
{
    return m_deps.mainPlayer->supportedFormats().contains(PlaybackFormat::opus);
}

bool CoreAudioService::isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const
{
    return m_deps.mainPlayer->isSpuriousEarlyPlaybackComplete(expectedDuration);
}

bool CoreAudioService::isExpectedPrePlayIdleState() const
{
    return m_deps.mainPlayer->isExpectedPrePlayIdleState();
}

PlayerState CoreAudioService::playerState() const
{
    return m_deps.mainPlayer->state();
}

Duration CoreAudioService::playerPosition() const
{
    return m_deps.mainPlayer->position();
}

Duration CoreAudioService::playerDuration() const
{
    return m_deps.mainPlayer->duration();
}

Duration CoreAudioService::playerBufferedPosition() const
{
    return m_deps.mainPlayer->bufferedPosition();
}

double CoreAudioService::playerSpeed() const
{
    return m_deps.mainPlayer->speed();
}

AudioSourcePtr CoreAudioService::audioSource() const
{
    return m_deps.mainPlayer->audioSource();
}

Stream<PlayerState> CoreAudioService::playerStateStream() const
{
    return m_deps.mainPlayer->stateStream();
}

Stream<Duration> CoreAudioService::playerPositionStream() const
{
    return m_deps.mainPlayer->positionStream();
}

Stream<Duration> CoreAudioService::playerDurationStream() const
{
    return m_deps.mainPlayer->durationStream();
}

Stream<double> CoreAudioService::playerSpeedStream() const
{
    return m_deps.mainPlayer->speedStream();
}

QCoro::Task<void> CoreAudioService::simplePlayAsset(QString assetPath)
{
    co_await m_deps.simplePlayer->playAsset(std::move(assetPath));
}

QCoro::Task<VoidResult> CoreAudioService::simplePlayFilePath(QString filePath)
{
    co_return co_await m_deps.simplePlayer->playFilePath(std::move(filePath));
}

QCoro::Task<VoidResult> CoreAudioService::simplePlayAudioSource(AudioSourcePtr source)
{
    co_return co_await m_deps.simplePlayer->playAudioSource(std::move(source));
}

QCoro::Task<VoidResult> CoreAudioService::pauseSimplePlayer()
{
    co_return co_await m_deps.simplePlayer->pause();
}

QCoro::Task<VoidResult> CoreAudioService::stopSimplePlayer(std::optional<QString> path)
{
    co_return co_await m_deps.simplePlayer->stop(std::move(path));
}

Stream<std::optional<Duration>> CoreAudioService::simplePlayerDuration() const
{
    return m_deps.simplePlayer->durationController();
}

Stream<std::optional<Duration>> CoreAudioService::simplePlayerPosition() const
{
    return m_deps.simplePlayer->durationController();
}

} // namespace ondrel::audio

#include "audio_service/core/implementations/just_audio_player.h"

#include "audio_service/models/audio_failure.h"

#include <QElapsedTimer>
#include <QSysInfo>

namespace ondrel::audio {

namespace {

QString engineName()
{
    return QStringLiteral("libmpv");
}

Duration lengthOrZero(const std::optional<Duration>& length)
{
    return length.value_or(Duration::zero());
}

qint64 wholeMilliseconds(Duration duration)
{
    return duration.count() / 1000;
}

} // namespace

Result<std::shared_ptr<JustAudioPlayer>> JustAudioPlayer::create(MpvPlayer::Options engine)
{
    engine.logTag = QStringLiteral("JustAudioPlayer");
    Result<std::unique_ptr<MpvPlayer>> made = MpvPlayer::create(std::move(engine));
    if (!made) {
        return failure(made.error());
    }
    return std::make_shared<JustAudioPlayer>(std::move(*made));
}

Result<std::shared_ptr<JustAudioPlayer>>
JustAudioPlayer::createForLiveStream(MpvPlayer::Options engine)
{
    return create(std::move(engine));
}

JustAudioPlayer::JustAudioPlayer(std::unique_ptr<MpvPlayer> engine)
    : SubjectPlayerBackend(
          PlayerState{.playing = false, .processingState = ProcessingState::loading}),
      m_engine(std::move(engine))
{
    logBackendLine(QStringLiteral("Initialize"));
    wireEngine();
}

JustAudioPlayer::~JustAudioPlayer() = default;

void JustAudioPlayer::logBackendLine(const QString& operation) const
{
    m_log.d(QStringLiteral("[") + operation + QStringLiteral("] platform=") +
            QSysInfo::productType() + QStringLiteral(" backend=") + engineName());
}

QString JustAudioPlayer::engineStateText() const
{
    const PlayerState state = m_engine->state();
    const std::optional<Duration> length = m_engine->duration();
    return QStringLiteral("playing=") + flagText(state.playing) + QStringLiteral(" processing=") +
           toString(state.processingState) + QStringLiteral(" position=") +
           QString::number(wholeMilliseconds(m_engine->position())) +
           QStringLiteral("ms duration=") +
           QString::number(length ? wholeMilliseconds(*length) : -1) +
           QStringLiteral("ms buffered=") +
           QString::number(wholeMilliseconds(m_engine->bufferedPosition())) + QStringLiteral("ms");
}

// The engine's state, as soon as it changes: its own report comes later, through the loop.
void JustAudioPlayer::syncState()
{
    const PlayerState state = m_engine->state();
    if (state == m_state.value()) {
        return;
    }
    m_log.d(QStringLiteral("[Diag] PlayerState transition: playing=") + flagText(state.playing) +
            QStringLiteral(" processing=") + toString(state.processingState));
    if (m_lastLoggedProcessing != state.processingState) {
        m_lastLoggedProcessing = state.processingState;
        m_log.d(QStringLiteral("[Diag] PlaybackEvent: processing=") +
                toString(state.processingState) + QStringLiteral(" updatePosition=") +
                millisecondsText(m_engine->position()) + QStringLiteral(" buffered=") +
                millisecondsText(m_engine->bufferedPosition()));
    }
    m_state.add(state);
}

void JustAudioPlayer::wireEngine()
{
    syncState();
    m_subscriptions.push_back(
        m_engine->stateStream().listen([this](const PlayerState&) { syncState(); }));
    m_subscriptions.push_back(m_engine->positionStream().listen([this](Duration position) {
        if (!m_unopened) {
            m_position.add(position);
        }
    }));
    m_subscriptions.push_back(
        m_engine->durationStream().listen([this](const std::optional<Duration>& length) {
            if (lengthOrZero(length) != m_duration.value()) {
                m_duration.add(lengthOrZero(length));
            }
        }));
    m_subscriptions.push_back(m_engine->bufferedPositionStream().listen(
        [this](Duration buffered) { m_buffered.add(buffered); }));
    m_subscriptions.push_back(m_engine->errorStream().listen([this](const QString& message) {
        m_log.w(QStringLiteral("[PlaybackError] code=-1 message=") + message +
                QStringLiteral(" index=0"));
    }));
}

VoidResult JustAudioPlayer::failed(const QString& operation, const OndrelError& error)
{
    m_log.e(QStringLiteral("[") + operation + QStringLiteral("] error"), error,
            error.stackTrace.value_or(QString()));
    if (playerExceptionOf(error)) {
        return error;
    }
    m_log.e(QStringLiteral("[ThrowException] Unknown"));
    return playerFailure(error.message);
}

QCoro::Task<Result<std::optional<Duration>>>
JustAudioPlayer::setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition,
                                bool, bool)
{
    logBackendLine(QStringLiteral("SetAudioSource"));
    m_position.add(Duration::zero());
    m_duration.add(Duration::zero());
    m_buffered.add(Duration::zero());

    // Every load starts from a clean engine: whatever the last one opened is let go first, and
    // the engine takes the speed asked for meanwhile.
    QElapsedTimer took;
    took.start();
    m_unopened.reset();
    m_engine->stop();
    syncState();
    m_log.d(QStringLiteral("[SetAudioSource] Disposing previous players takes: ") +
            QString::number(took.elapsed()) + QStringLiteral("ms"));
    if (m_engine->rate() != m_speed.value()) {
        m_engine->setRate(m_speed.value());
    }
    m_lastLoggedProcessing.reset();
    m_log.d(QStringLiteral("[SetAudioSource] Resetting player takes: ") +
            QString::number(took.elapsed()) + QStringLiteral("ms"));

    std::optional<OndrelError> refusal;
    if (!source || source->kind() == AudioSource::Kind::opus) {
        refusal = playerFailure(QStringLiteral("Invalid audio source"));
    } else if (!m_engine->mayOpen(source->uri())) {
        refusal = MpvPlayer::refusedAddress(source->uri());
    }
    if (refusal) {
        m_log.e(QStringLiteral("[SetAudioSource] error setting audio source"), *refusal);
        m_audioSource.add(nullptr);
        co_return failure(*refusal);
    }

    const Duration start = initialPosition.value_or(Duration::zero());
    m_log.d(QStringLiteral("[SetAudioSource] Overriding preload=true to false on Windows."));
    m_log.d(QStringLiteral("[SetAudioSource] Start setting audio source ") +
            describeAudioSource(*source) + QStringLiteral(" initialPosition=") +
            millisecondsText(start) + QStringLiteral(" preload=false resetPlayer=true backend=") +
            engineName() + QStringLiteral("."));
    m_unopened = Unopened{.url = source->uri(), .start = start};
    m_position.add(start);
    m_audioSource.add(source);
    m_log.d(QStringLiteral("[SetAudioSource] End settting audio source. Duration null. Takes: ") +
            QString::number(took.elapsed()) + QStringLiteral("ms"));
    m_log.d(QStringLiteral("[Diag] Post-load player state: ") + engineStateText());
    co_return std::optional<Duration>();
}

QCoro::Task<VoidResult> JustAudioPlayer::play()
{
    logBackendLine(QStringLiteral("Play"));
    m_log.d(QStringLiteral("[Play]"));
    if (std::optional<Unopened> unopened = std::exchange(m_unopened, std::nullopt)) {
        // The engine opens the source now; playback starts as soon as it has loaded.
        QCoro::Task<Result<std::optional<Duration>>> opening =
            m_engine->open(unopened->url, unopened->start);
        m_engine->play();
        syncState();
        Result<std::optional<Duration>> opened = co_await std::move(opening);
        if (!opened) {
            co_return failed(QStringLiteral("Play"), opened.error());
        }
    } else {
        m_engine->play();
        syncState();
    }
    m_log.d(QStringLiteral("[Diag] Post-play state: ") + engineStateText());
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::pause()
{
    m_log.d(QStringLiteral("Pause"));
    m_engine->pause();
    syncState();
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::stop()
{
    m_log.d(QStringLiteral("[Stop]"));
    m_buffered.add(Duration::zero());
    m_engine->stop();
    syncState();
    // A later play opens the source again from the start.
    if (AudioSourcePtr source = m_audioSource.value(); source && !m_unopened) {
        m_unopened = Unopened{.url = source->uri()};
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::seek(Duration position)
{
    m_log.d(QStringLiteral("[Seek] ") + millisecondsText(position));
    if (position < Duration::zero()) {
        m_log.d(QStringLiteral("[Seek] Reset to zero"));
        position = Duration::zero();
    }
    if (m_unopened) {
        m_unopened->start = position;
        m_position.add(position);
    } else {
        m_engine->seek(position);
    }
    m_log.d(QStringLiteral("[Diag] Post-seek state: ") + engineStateText());
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::seekBeforePlayback(Duration)
{
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::setSpeed(double speed)
{
    m_log.d(QStringLiteral("[SetSpeed] ") + speedText(speed));
    m_engine->setRate(speed);
    m_speed.add(speed);
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioPlayer::playFromLoadedState(Duration position, double speed)
{
    if (VoidResult refused = co_await play()) {
        co_return refused;
    }
    if (position > Duration::zero()) {
        if (VoidResult refused = co_await seek(position)) {
            co_return refused;
        }
    }
    co_return co_await setSpeed(speed);
}

QCoro::Task<VoidResult> JustAudioPlayer::prepareLoadedSourceSpeed(double speed)
{
    m_speed.add(speed);
    co_return std::nullopt;
}

bool JustAudioPlayer::isExpectedPrePlayIdleState() const
{
    return state().processingState == ProcessingState::idle && duration() == Duration::zero();
}

bool JustAudioPlayer::isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const
{
    const AudioSourcePtr source = audioSource();
    if (!source || source->kind() != AudioSource::Kind::hls) {
        return false;
    }
    return wholeMilliseconds(m_engine->position()) < 500 &&
           wholeMilliseconds(lengthOrZero(m_engine->duration())) < 1000 &&
           wholeMilliseconds(expectedDuration) > 1000;
}

Stream<bool> JustAudioPlayer::liveStreamEndedStream() const
{
    return m_duration.stream().map([](Duration length) { return length > Duration::zero(); });
}

} // namespace ondrel::audio

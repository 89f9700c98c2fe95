#include "audio_service/core/implementations/media_kit_audio_player.h"

#include "audio_service/models/audio_failure.h"
#include "platform/async/clock.h"

#include <nlohmann/json.hpp>

namespace ondrel::audio {

namespace {

QCoro::Task<VoidResult> openSignal(Completer<VoidResult> signal)
{
    co_return co_await signal.future();
}

} // namespace

Result<std::shared_ptr<MediaKitAudioPlayer>> MediaKitAudioPlayer::create(MpvPlayer::Options engine,
                                                                         Clock& clock)
{
    engine.logTag = QStringLiteral("MediaKitAudioPlayer");
    Result<std::unique_ptr<MpvPlayer>> made = MpvPlayer::create(std::move(engine));
    if (!made) {
        return failure(made.error());
    }
    auto player = std::make_shared<MediaKitAudioPlayer>(std::move(*made), clock);
    if (VoidResult refused = player->tune()) {
        return failure(*refused);
    }
    return player;
}

MediaKitAudioPlayer::MediaKitAudioPlayer(std::unique_ptr<MpvPlayer> engine, Clock& clock)
    : m_engine(std::move(engine)), m_clock(clock)
{
    wireEngine();
}

MediaKitAudioPlayer::~MediaKitAudioPlayer() = default;

void MediaKitAudioPlayer::wireEngine()
{
    m_subscriptions.push_back(
        m_engine->positionStream().listen([this](Duration position) { m_position.add(position); }));
    m_subscriptions.push_back(
        m_engine->durationStream().listen([this](const std::optional<Duration>& length) {
            m_duration.add(length.value_or(Duration::zero()));
        }));
    m_subscriptions.push_back(m_engine->bufferedPositionStream().listen(
        [this](Duration buffered) { m_buffered.add(buffered); }));
    m_subscriptions.push_back(m_engine->bufferingStream().listen([this](bool buffering) {
        m_buffering = buffering;
        emitState();
    }));
    m_subscriptions.push_back(m_engine->completedStream().listen([this](bool completed) {
        m_completed = completed;
        // Playback only completes once the demuxer has read the whole input; the engine closes
        // the file at its end, so the demuxer's own report of it may never come.
        if (completed && m_loaded && !m_ended.value()) {
            m_ended.add(true);
        }
        emitState();
    }));
    m_subscriptions.push_back(m_engine->errorStream().listen(
        [this](const QString& message) { m_log.w(QStringLiteral("[PlaybackError] ") + message); }));
}

VoidResult MediaKitAudioPlayer::tune()
{
    // A live stream that runs dry plays on 0.3 s later instead of waiting for a full cache.
    if (VoidResult refused = m_engine->setProperty("cache-pause-wait", QStringLiteral("0.3"))) {
        return refused;
    }
    m_subscriptions.push_back(
        m_engine->observeText("demuxer-cache-state").listen([this](const QString& value) {
            if (!m_loaded) {
                return;
            }
            const bool reachedEnd = demuxerReachedEnd(value);
            if (reachedEnd != m_ended.value()) {
                m_ended.add(reachedEnd);
            }
        }));
    return std::nullopt;
}

bool MediaKitAudioPlayer::demuxerReachedEnd(const QString& cacheState)
{
    const QByteArray text = cacheState.toUtf8();
    const nlohmann::json value = nlohmann::json::parse(text.constData(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return false;
    }
    const auto eof = value.find("eof");
    return eof != value.end() && eof->is_boolean() && eof->get<bool>();
}

void MediaKitAudioPlayer::emitState(std::optional<ProcessingState> forced)
{
    ProcessingState processing = ProcessingState::idle;
    if (forced) {
        processing = *forced;
    } else if (m_loaded && m_completed) {
        processing = ProcessingState::completed;
    } else if (m_loaded && m_buffering) {
        processing = ProcessingState::buffering;
    } else if (m_loaded) {
        processing = ProcessingState::ready;
    }
    const PlayerState next{.playing = m_playing, .processingState = processing};
    if (next == m_state.value()) {
        return;
    }
    m_log.d(QStringLiteral("[Diag] PlayerState transition: playing=") + flagText(next.playing) +
            QStringLiteral(" processing=") + toString(next.processingState));
    m_state.add(next);
}

QCoro::Task<Result<std::optional<Duration>>>
MediaKitAudioPlayer::setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition,
                                    bool, bool)
{
    if (!source) {
        co_return failure(playerFailure(QStringLiteral("Invalid audio source")));
    }
    m_log.d(QStringLiteral("[SetAudioSource] uri=") + source->uri().toString(QUrl::FullyEncoded) +
            QStringLiteral(" initialPosition=") +
            millisecondsText(initialPosition.value_or(Duration::zero())));
    m_loaded = false;
    m_completed = false;
    m_buffering = false;
    m_position.add(Duration::zero());
    m_duration.add(Duration::zero());
    m_buffered.add(Duration::zero());
    m_ended.add(false);
    emitState(ProcessingState::loading);
    m_audioSource.add(source);

    VoidResult failed = co_await open(source->uri(), initialPosition);
    if (failed) {
        m_audioSource.add(nullptr);
        emitState(ProcessingState::idle);
        co_return failure(*failed);
    }
    m_loaded = true;
    // The demuxer may have reached the end while the open was still settling.
    if (demuxerReachedEnd(m_engine->property("demuxer-cache-state"))) {
        m_ended.add(true);
    }
    emitState();
    co_return std::optional<Duration>();
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::open(QUrl url, std::optional<Duration> initialPosition)
{
    // The engine resets what it reports at once, so the watches below only hear of this source.
    if (VoidResult refused = m_engine->beginOpen(url)) {
        co_return refused;
    }
    // The first of: an error (the open failed), audio parameters with a sample rate, or cached
    // data, says how the open went.
    Completer<VoidResult> signal;
    std::vector<Subscription> watches;
    watches.push_back(m_engine->errorStream().listen(
        [signal](const QString& message) mutable { signal.complete(playerFailure(message)); }));
    watches.push_back(
        m_engine->sampleRateStream().listen([signal](const std::optional<int>& rate) mutable {
            if (rate && *rate > 0) {
                signal.complete(std::nullopt);
            }
        }));
    watches.push_back(m_engine->bufferedPositionStream().listen([signal](Duration end) mutable {
        if (end > Duration::zero()) {
            signal.complete(std::nullopt);
        }
    }));
    QCoro::Task<VoidResult> waiting = openSignal(signal);
    std::optional<VoidResult> outcome = co_await withTimeout(
        m_clock, std::move(waiting),
        std::chrono::duration_cast<std::chrono::milliseconds>(kOpenSignalWait));
    watches.clear();
    if (!outcome) {
        m_log.d(QStringLiteral("[SetAudioSource] No open signal after 8s, treating as opened"));
    } else if (*outcome) {
        co_return *outcome;
    }
    if (initialPosition && *initialPosition > Duration::zero()) {
        m_engine->seek(*initialPosition);
    }
    if (m_playing) {
        m_engine->play();
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::load()
{
    AudioSourcePtr source = m_audioSource.value();
    if (!source) {
        co_return std::nullopt;
    }
    const std::optional<Duration> start = std::exchange(m_pendingSeek, std::nullopt);
    Result<std::optional<Duration>> loaded = co_await setAudioSource(source, start, true, true);
    co_return loaded ? VoidResult() : VoidResult(loaded.error());
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::play()
{
    m_log.d(QStringLiteral("[Play]"));
    if (!m_loaded) {
        if (VoidResult failed = co_await load()) {
            co_return failed;
        }
    }
    if (m_completed) {
        // Played to its end: play again from the start.
        m_completed = false;
        m_engine->seek(Duration::zero());
    }
    m_playing = true;
    emitState();
    m_engine->play();
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::pause()
{
    m_log.d(QStringLiteral("[Pause]"));
    m_playing = false;
    emitState();
    m_engine->pause();
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::stop()
{
    m_log.d(QStringLiteral("[Stop]"));
    m_playing = false;
    m_loaded = false;
    m_completed = false;
    m_buffered.add(Duration::zero());
    emitState();
    m_engine->stop();
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::seek(Duration position)
{
    m_log.d(QStringLiteral("[Seek] ") + millisecondsText(position));
    if (position < Duration::zero()) {
        position = Duration::zero();
    }
    if (m_loaded) {
        m_completed = false;
        m_engine->seek(position);
        emitState();
    } else {
        m_pendingSeek = position;
        m_position.add(position);
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MediaKitAudioPlayer::setSpeed(double speed)
{
    m_log.d(QStringLiteral("[SetSpeed] ") + speedText(speed));
    m_engine->setRate(speed);
    m_speed.add(speed);
    co_return std::nullopt;
}

} // namespace ondrel::audio

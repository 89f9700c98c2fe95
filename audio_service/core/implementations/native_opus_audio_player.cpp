#include "audio_service/core/implementations/native_opus_audio_player.h"

#include "audio_service/models/audio_failure.h"
#include "platform/async/clock.h"
#include "utils/secret_masking.h"

namespace ondrel::audio {

namespace {

// A name outside the enum counts as idle, like no report at all.
ProcessingState processingOf(const QVariant& value)
{
    return processingStateFromText(value.toString()).value_or(ProcessingState::idle);
}

Duration millisecondsOf(const QVariantMap& event, const QString& key)
{
    return std::chrono::milliseconds(event.value(key).toLongLong());
}

qint64 wholeMillisecondsOf(Duration duration)
{
    return duration.count() / 1000;
}

OndrelError playerFailureOf(const ChannelFailure& answered)
{
    return playerFailure(answered.code + QStringLiteral(": ") + answered.message);
}

QCoro::Task<ChannelAnswer> invokeOn(std::shared_ptr<LiveOpusChannel> channel, QString method,
                                    QVariantMap arguments)
{
    co_return co_await channel->invoke(std::move(method), std::move(arguments));
}

} // namespace

NativeOpusAudioPlayer::NativeOpusAudioPlayer(std::shared_ptr<LiveOpusChannel> channel, Clock& clock)
    : m_channel(std::move(channel)), m_clock(clock)
{
    m_events = m_channel->events().listen([this](const std::expected<QVariant, QString>& event) {
        if (!event) {
            m_log.w(QStringLiteral("[Events] ") + event.error());
            return;
        }
        onEvent(*event);
    });
}

NativeOpusAudioPlayer::~NativeOpusAudioPlayer() = default;

void NativeOpusAudioPlayer::onEvent(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap) {
        return;
    }
    const QVariantMap event = value.toMap();
    const ProcessingState processing = processingOf(event.value(QStringLiteral("processing")));
    if (processing == ProcessingState::idle) {
        return;
    }
    m_position.add(millisecondsOf(event, QStringLiteral("positionMs")));
    const Duration buffered = millisecondsOf(event, QStringLiteral("bufferedMs"));
    m_buffered.add(buffered);
    m_duration.add(buffered);
    // Our own open decides when loading ends.
    if (m_processing == ProcessingState::loading) {
        return;
    }
    const bool ended = event.value(QStringLiteral("ended")).toBool();
    if (ended != m_ended.value()) {
        m_ended.add(ended);
    }
    m_processing = processing;
    emitState();
}

void NativeOpusAudioPlayer::emitState()
{
    const PlayerState next{.playing = m_playing, .processingState = m_processing};
    if (next == m_state.value()) {
        return;
    }
    m_log.d(QStringLiteral("[Diag] PlayerState transition: playing=") + flagText(next.playing) +
            QStringLiteral(" processing=") + toString(next.processingState));
    m_state.add(next);
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::send(QString method, QVariantMap arguments)
{
    ChannelAnswer answer = co_await m_channel->invoke(method, std::move(arguments));
    if (!answer) {
        co_return playerFailureOf(answer.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<std::optional<Duration>>>
NativeOpusAudioPlayer::setAudioSource(AudioSourcePtr source,
                                      std::optional<Duration> initialPosition, bool, bool)
{
    if (!source) {
        co_return failure(playerFailure(QStringLiteral("Invalid audio source")));
    }
    const Duration start = initialPosition.value_or(Duration::zero());
    m_log.d(QStringLiteral("[SetAudioSource] uri=") +
            maskUrl(source->uri().toString(QUrl::FullyEncoded)) +
            QStringLiteral(" initialPosition=") + millisecondsText(start));
    m_position.add(Duration::zero());
    m_duration.add(Duration::zero());
    m_buffered.add(Duration::zero());
    m_ended.add(false);
    m_processing = ProcessingState::loading;
    emitState();
    m_audioSource.add(source);

    QVariantMap arguments{{QStringLiteral("url"), source->uri().toString(QUrl::FullyEncoded)},
                          {QStringLiteral("headers"), QVariantMap()},
                          {QStringLiteral("positionMs"), wholeMillisecondsOf(start)}};
    QCoro::Task<ChannelAnswer> opening =
        invokeOn(m_channel, QStringLiteral("open"), std::move(arguments));
    std::optional<ChannelAnswer> opened =
        co_await withTimeout(m_clock, std::move(opening),
                             std::chrono::duration_cast<std::chrono::milliseconds>(kOpenWait));
    if (!opened) {
        m_log.d(QStringLiteral("[SetAudioSource] No open signal after 8s, treating as opened"));
    } else if (!*opened) {
        m_audioSource.add(nullptr);
        m_processing = ProcessingState::idle;
        emitState();
        co_return failure(playerFailureOf(opened->error()));
    }
    m_processing = ProcessingState::ready;
    emitState();
    if (m_playing) {
        co_await send(QStringLiteral("play"));
    }
    co_return std::optional<Duration>();
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::play()
{
    m_log.d(QStringLiteral("[Play]"));
    if (m_processing == ProcessingState::idle && m_audioSource.value()) {
        Result<std::optional<Duration>> reloaded =
            co_await setAudioSource(m_audioSource.value(), m_position.value(), true, true);
        if (!reloaded) {
            co_return reloaded.error();
        }
    }
    m_playing = true;
    if (m_processing == ProcessingState::completed) {
        m_processing = ProcessingState::ready;
    }
    emitState();
    co_return co_await send(QStringLiteral("play"));
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::pause()
{
    m_log.d(QStringLiteral("[Pause]"));
    m_playing = false;
    emitState();
    co_return co_await send(QStringLiteral("pause"));
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::stop()
{
    m_log.d(QStringLiteral("[Stop]"));
    m_playing = false;
    m_processing = ProcessingState::idle;
    m_buffered.add(Duration::zero());
    emitState();
    co_return co_await send(QStringLiteral("stop"));
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::seek(Duration position)
{
    m_log.d(QStringLiteral("[Seek] ") + millisecondsText(position));
    if (position < Duration::zero()) {
        position = Duration::zero();
    }
    m_position.add(position);
    if (m_processing == ProcessingState::idle) {
        co_return std::nullopt; // the next play opens there
    }
    if (m_processing == ProcessingState::completed) {
        m_processing = ProcessingState::ready;
        emitState();
    }
    QVariantMap arguments{{QStringLiteral("positionMs"), wholeMillisecondsOf(position)}};
    co_return co_await send(QStringLiteral("seek"), std::move(arguments));
}

QCoro::Task<VoidResult> NativeOpusAudioPlayer::setSpeed(double speed)
{
    m_log.d(QStringLiteral("[SetSpeed] ") + speedText(speed));
    QVariantMap arguments{{QStringLiteral("speed"), speed}};
    VoidResult failed = co_await send(QStringLiteral("setSpeed"), std::move(arguments));
    if (!failed) {
        m_speed.add(speed);
    }
    co_return failed;
}

} // namespace ondrel::audio

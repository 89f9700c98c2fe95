#include "audio_service/core/implementations/just_audio_simple_player.h"

#include "audio_service/models/audio_failure.h"

#include <QDir>

namespace ondrel::audio {

namespace {

bool hasCompleted(const PlayerState& state)
{
    return state.processingState == ProcessingState::completed;
}

bool isPlayingIn(const PlayerState& state)
{
    return state.playing;
}

} // namespace

JustAudioSimplePlayer::JustAudioSimplePlayer(std::unique_ptr<MpvPlayer> engine,
                                             QString assetsFolder)
    : m_engine(std::move(engine)), m_assetsFolder(std::move(assetsFolder))
{}

Result<std::shared_ptr<JustAudioSimplePlayer>>
JustAudioSimplePlayer::create(MpvPlayer::Options engine, QString assetsFolder)
{
    engine.logTag = QStringLiteral("JustAudioSimplePlayer");
    Result<std::unique_ptr<MpvPlayer>> made = MpvPlayer::create(std::move(engine));
    if (!made) {
        return failure(made.error());
    }
    return std::make_shared<JustAudioSimplePlayer>(std::move(*made), std::move(assetsFolder));
}

QCoro::Task<VoidResult> JustAudioSimplePlayer::playToEnd(QUrl url, QString failureLine)
{
    Result<std::optional<Duration>> loaded = co_await m_engine->open(std::move(url));
    if (!loaded) {
        m_log.e(failureLine, loaded.error(), loaded.error().stackTrace.value_or(QString()));
        co_return loaded.error();
    }
    // Listening before playing: a sound shorter than one turn of the loop still ends here.
    QCoro::Task<std::optional<PlayerState>> completion =
        m_engine->stateStream().where(&hasCompleted).first();
    m_engine->play();
    co_await std::move(completion);
    co_return std::nullopt;
}

QCoro::Task<void> JustAudioSimplePlayer::playAsset(QString assetPath)
{
    m_currentPath = assetPath;
    co_await playToEnd(QUrl::fromLocalFile(QDir(m_assetsFolder).filePath(assetPath)),
                       QStringLiteral("[SetAudioSource] Error playing asset"));
}

QCoro::Task<VoidResult> JustAudioSimplePlayer::playFilePath(QString filePath)
{
    m_currentPath = filePath;
    co_return co_await playToEnd(QUrl::fromLocalFile(filePath),
                                 QStringLiteral("[SetAudioSource] Error playing asset"));
}

QCoro::Task<VoidResult> JustAudioSimplePlayer::playAudioSource(AudioSourcePtr source)
{
    if (!source || source->kind() == AudioSource::Kind::opus) {
        co_return playerFailure(QStringLiteral("Invalid audio source"));
    }
    co_return co_await playToEnd(source->uri(),
                                 QStringLiteral("[SetAudioSource] Error playing audio source"));
}

QCoro::Task<VoidResult> JustAudioSimplePlayer::pause()
{
    m_log.d(QStringLiteral("Pause"));
    if (m_engine->playing()) {
        m_engine->pause();
    } else {
        m_engine->play();
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> JustAudioSimplePlayer::stop(std::optional<QString> path)
{
    m_log.d(QStringLiteral("Stop"));
    if (path && *path != m_currentPath) {
        co_return std::nullopt;
    }
    m_engine->stop();
    co_return std::nullopt;
}

Stream<bool> JustAudioSimplePlayer::playingStream() const
{
    return m_engine->stateStream().map(&isPlayingIn).distinct();
}

Stream<std::optional<Duration>> JustAudioSimplePlayer::durationController() const
{
    return m_engine->durationStream().distinct();
}

} // namespace ondrel::audio

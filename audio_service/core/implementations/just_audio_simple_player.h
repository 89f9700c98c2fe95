#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/interfaces/simple_audio_player_interface.h"

#include <memory>

namespace ondrel::audio {

// The player of short sounds, on its own media engine beside the main player: the app's sounds
// (files below the assets folder), local files and previews of progressive files and HLS
// playlists. Logs under "JustAudioSimplePlayer".
class JustAudioSimplePlayer final : public SimpleAudioPlayerInterface
{
public:
    JustAudioSimplePlayer(std::unique_ptr<MpvPlayer> engine, QString assetsFolder);

    static Result<std::shared_ptr<JustAudioSimplePlayer>> create(MpvPlayer::Options engine,
                                                                 QString assetsFolder);

    QCoro::Task<void> playAsset(QString assetPath) override;
    QCoro::Task<VoidResult> playFilePath(QString filePath) override;
    QCoro::Task<VoidResult> playAudioSource(AudioSourcePtr source) override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop(std::optional<QString> path) override;
    Stream<bool> playingStream() const override;
    Stream<std::optional<Duration>> durationController() const override;

    const MpvPlayer& engine() const { return *m_engine; }

private:
    // Plays what `open` loads and waits for the engine's next completion; a failure is logged
    // as `failureLine` before it is answered.
    QCoro::Task<VoidResult> playToEnd(QUrl url, QString failureLine);

    std::unique_ptr<MpvPlayer> m_engine;
    QString m_assetsFolder;
    QString m_currentPath;
    AudioLog m_log{QStringLiteral("JustAudioSimplePlayer")};
};

} // namespace ondrel::audio
